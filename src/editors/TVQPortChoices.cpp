/*
 * Builds the ordered list of ports a user can pick from and finds the entry matching the stored
 * value. MachineDevices turns the raw device listing into paths with their by-id names, in the
 * form the constructor takes as its devices argument. The constructor does all the merging, so
 * afterwards the list and the checked index are only read.
 */
#include "TVQPortChoices.h"

#include <algorithm>
#include <filesystem>

#include "app/TVQBuiltInSimulator.h"
#include "platform/SerialPort.h"

namespace vq {

TVQPortChoices::TVQPortChoices(const std::map<std::string, std::string>& mapping,
                               const std::vector<Device>& devices, const std::string& stored,
                               const std::string& simulator) {
    std::vector<std::string> mapped;
    for (int n = 1; n <= kNamedPorts; ++n) {
        const std::string name = "COM" + std::to_string(n);
        const auto found = mapping.find(name);
        const std::string device = found != mapping.end() ? found->second : std::string();
        // Collected so that the device loop below doesn't offer the same path a second time; the
        // match is on the exact text.
        if (!device.empty()) mapped.push_back(device);
        choices_.push_back({"COM&" + std::to_string(n), name, device});
    }
    for (const Device& device : devices) {
        if (std::find(mapped.begin(), mapped.end(), device.path) != mapped.end()) continue;
        choices_.push_back({device.path, device.path, device.byId});
    }
    const auto isStored = [&stored](const Choice& choice) { return choice.port == stored; };
    // The simulator is excluded here because its entry is always appended below and would
    // otherwise appear twice.
    if (!stored.empty() && stored != TVQBuiltInSimulator::kPortName &&
        std::none_of(choices_.begin(), choices_.end(), isStored)) {
        // A device typed by hand earlier, or one unplugged since.
        choices_.push_back({stored, stored, std::string()});
    }
    choices_.push_back({simulator, TVQBuiltInSimulator::kPortName, std::string()});
    const auto it = std::find_if(choices_.begin(), choices_.end(), isStored);
    if (!stored.empty() && it != choices_.end()) checked_ = static_cast<std::size_t>(it - choices_.begin());
}

std::vector<TVQPortChoices::Device> TVQPortChoices::MachineDevices() {
    static constexpr const char* kById = "/dev/serial/by-id/";
    std::vector<Device> devices;
    std::vector<std::pair<std::string, std::string>> links;  // target, by-id name
    for (const std::string& path : SerialPort::ListDevices()) {
        if (path.rfind(kById, 0) == 0) {
            std::error_code error;
            const std::filesystem::path target = std::filesystem::canonical(path, error);
            // A link that can't be resolved is dropped; the error code keeps canonical from
            // throwing.
            if (!error) links.emplace_back(target.string(), path.substr(std::string(kById).size()));
            continue;
        }
        Device device{path, std::string()};
        // Only links listed before this device are known here; with several for one target, the
        // last wins.
        for (const auto& [target, name] : links) {
            if (target == path) device.byId = name;
        }
        devices.push_back(device);
    }
    return devices;
}

// Checks the form only, not existence: "/dev/ttyS0" passes, "/" alone and "ttyS0" don't.
bool TVQPortChoices::IsDevicePath(const std::string& text) { return text.size() > 1 && text.front() == '/'; }

}  // namespace vq
