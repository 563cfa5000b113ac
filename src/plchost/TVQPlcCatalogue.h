// The PLC catalogue: the driver modules found in the installation's dll folder, each with
// its display name and path, and an index from (manufacturer id, model id) to the list.
// It is built once, by a scan on its own thread; every reader waits for that scan first,
// so nobody sees a half-built catalogue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vq {

class TVQPlcCatalogue {
public:
    struct Entry {
        std::string name;
        std::string path;
        bool operator==(const Entry& other) const = default;
    };

    TVQPlcCatalogue() = default;
    // Waits for a scan still running: the scan writes into this object.
    ~TVQPlcCatalogue();
    TVQPlcCatalogue(const TVQPlcCatalogue&) = delete;
    TVQPlcCatalogue& operator=(const TVQPlcCatalogue&) = delete;

    // The program's catalogue. A reader that finds no scan started scans the installation
    // folder itself, so a command that never started one still sees the modules.
    static TVQPlcCatalogue& Application();

    // Starts the scan of <installDir>/dll on its own thread; false (nothing started) when
    // a scan was started before or the catalogue has already been read.
    bool StartScan(const std::string& installDir);
    // Blocks until the scan has ended; returns at once afterwards.
    void Wait();

    // Readers; each waits for the scan first.
    std::vector<Entry> Entries();
    // The entry for the id pair (the later of two modules with the same ids); two empty
    // texts when no module reports them.
    Entry LookUpPlc(std::uint8_t manufacturer, std::uint8_t model);
    // The list position for the id pair.
    std::optional<std::size_t> PositionOf(std::uint8_t manufacturer, std::uint8_t model);

    // The same question asked of the folder instead of the catalogue: loads every module
    // again and gives the details' name and the path of the first one with both ids.
    static Entry FindDriverModule(const std::string& installDir, std::uint8_t manufacturer,
                                  std::uint8_t model);

    // The index key of an id pair.
    static std::uint16_t Key(std::uint8_t manufacturer, std::uint8_t model);
    // The files of <installDir>/dll ending in ".dll", in name order.
    static std::vector<std::string> ModuleFiles(const std::string& installDir);

private:
    explicit TVQPlcCatalogue(bool scanWhenUnstarted) : scanWhenUnstarted_(scanWhenUnstarted) {}
    void Scan(const std::string& installDir);

    const bool scanWhenUnstarted_ = false;
    std::mutex mutex_;
    std::thread thread_;
    bool started_ = false;
    // Written by the scan thread only, read only after Wait().
    std::vector<Entry> entries_;
    std::map<std::uint16_t, std::size_t> index_;
};

}  // namespace vq
