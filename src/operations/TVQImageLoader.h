// Reads the images an operation sends: a firmware file the user chose, or the PLC driver
// image of the project's module (the panel's Intel HEX image, the image for panels behind
// a multiplexer, or the multiplexer's S-record image). One path reads them all; every
// failure is reported once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQOperationReport;

class TVQImageLoader {
public:
    enum class Format { kIntelHex, kSRecords };

    static constexpr const char* kFileNotOpened = "File Could not be opened";

    // The report must outlive the loader.
    explicit TVQImageLoader(TVQOperationReport& report) : report_(report) {}

    // A firmware file at the load address.
    bool LoadFirmware(const std::string& path, Format format, std::uint32_t loadAddress,
                      std::vector<std::uint8_t>& image);
    // The driver image of the kind ("hex": a panel's, anything else: the multiplexer's)
    // named by the project's module, which is asked on the window thread; false quietly
    // when the operation is cancelled before it answers.
    bool LoadDriverImage(const std::string& kind, std::vector<std::uint8_t>& image);

private:
    bool Load(const std::string& path, Format format, std::uint32_t loadAddress,
              std::vector<std::uint8_t>& image, bool driverFile);

    TVQOperationReport& report_;
};

}  // namespace vq
