/*
 * Loads the driver modules of the dll folder one after the other and records the name and path of
 * those that give a name in entries_, with index_ leading from an id pair to a position in that
 * list. StartScan does this on a thread; Wait joins that thread or, for the Application()
 * catalogue, scans on the caller's thread when none was started. mutex_ is held in StartScan and
 * Wait, but the readers use the list without it, since nothing writes to it once Wait has
 * returned.
 */
#include "TVQPlcCatalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "TVQPlcManager2.h"
#include "platform/TVQSettings.h"

namespace vq {

namespace {

bool EndsWithDll(const std::string& name) {
    static const std::string ending = ".dll";
    if (name.size() <= ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), name.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

TVQPlcCatalogue::~TVQPlcCatalogue() { Wait(); }

TVQPlcCatalogue& TVQPlcCatalogue::Application() {
    static TVQPlcCatalogue catalogue(true);
    return catalogue;
}

std::uint16_t TVQPlcCatalogue::Key(std::uint8_t manufacturer, std::uint8_t model) {
    // Model 2 of manufacturer 34 gives 34 + 256 * 2 = 546. The largest pair, 255 and 255, gives
    // 65535, so every pair has a key of its own in 16 bits.
    return static_cast<std::uint16_t>(manufacturer + 256 * model);
}

bool TVQPlcCatalogue::StartScan(const std::string& installDir) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return false;
    started_ = true;
    thread_ = std::thread([this, installDir] { Scan(installDir); });
    return true;
}

void TVQPlcCatalogue::Wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock is held during the join: a second reader stops at the mutex until the first has
    // joined, then finds nothing joinable and returns. Scan must therefore not call Wait or a
    // reader, which would wait for the scan itself.
    if (thread_.joinable()) {
        thread_.join();
    } else if (!started_) {
        // Once read, the catalogue is what it is: no scan may start under a reader.
        started_ = true;
        if (scanWhenUnstarted_) Scan(GetInstallDir());
    }
}

std::vector<TVQPlcCatalogue::Entry> TVQPlcCatalogue::Entries() {
    Wait();
    return entries_;
}

TVQPlcCatalogue::Entry TVQPlcCatalogue::LookUpPlc(std::uint8_t manufacturer, std::uint8_t model) {
    const auto position = PositionOf(manufacturer, model);
    return position ? entries_[*position] : Entry{};
}

std::optional<std::size_t> TVQPlcCatalogue::PositionOf(std::uint8_t manufacturer, std::uint8_t model) {
    Wait();
    const auto found = index_.find(Key(manufacturer, model));
    if (found == index_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> TVQPlcCatalogue::ModuleFiles(const std::string& installDir) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator it(installDir + "/dll", error);
    if (error) return files;
    for (const auto& item : it) {
        const std::string name = item.path().filename().string();
        std::error_code ignored;
        if (EndsWithDll(name) && item.is_regular_file(ignored)) files.push_back(name);
    }
    // A fixed order, so the later-wins rule of the index gives the same answer every run.
    std::sort(files.begin(), files.end());
    return files;
}

void TVQPlcCatalogue::Scan(const std::string& installDir) {
    const std::string folder = installDir + "/dll/";
    for (const std::string& file : ModuleFiles(installDir)) {
        const TVQPlcManager2 module(folder + file, TVQPlcManager2::AppType::Quiet);
        if (!module.IsLoaded()) continue;
        const std::string name = module.GetPlcName();
        if (name.empty()) continue;
        entries_.push_back(Entry{name, folder + file});
        const PLC_DETAILS details = module.GetPlcDetails();
        // If a.dll and b.dll report the same ids and take positions 0 and 1, both stay in the list
        // and the key ends up at 1, while FindDriverModule would return a.dll.
        index_[Key(details.manufacturerId, details.modelId)] = entries_.size() - 1;
    }
}

TVQPlcCatalogue::Entry TVQPlcCatalogue::FindDriverModule(const std::string& installDir,
                                                         std::uint8_t manufacturer, std::uint8_t model) {
    const std::string folder = installDir + "/dll/";
    for (const std::string& file : ModuleFiles(installDir)) {
        const TVQPlcManager2 module(folder + file, TVQPlcManager2::AppType::Quiet);
        if (!module.IsLoaded()) continue;
        const PLC_DETAILS details = module.GetPlcDetails();
        if (details.manufacturerId == manufacturer && details.modelId == model) {
            return Entry{details.name, folder + file};
        }
    }
    return Entry{};
}

}  // namespace vq
