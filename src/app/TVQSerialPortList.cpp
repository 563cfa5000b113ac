/*
 * Scans the serial devices once, in the constructor, and keeps both the raw result and the list
 * shown to the user, so that later questions are answered from that scan.
 */
#include "TVQSerialPortList.h"

#include <algorithm>
#include <filesystem>

#include "platform/SerialPort.h"

namespace vq {

namespace {

constexpr const char* kNamedPorts[] = {"COM1", "COM2", "COM3", "COM4"};

// Resolves symbolic links so that two names of one device compare equal. A path that cannot be
// resolved, such as a missing device, stays as given instead of throwing.
std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

TVQSerialPortList::TVQSerialPortList(const std::string& devRoot, const std::string& sysTtyRoot)
    : found_(SerialDeviceInfo::List(devRoot, sysTtyRoot)) {
    std::vector<std::string> shown;
    for (const char* port : kNamedPorts) {
        Entry entry{port, SerialDeviceInfo::Describe(SerialPort::DeviceForPort(port), devRoot, sysTtyRoot)};
        shown.push_back(Canonical(entry.device.device));
        entries_.push_back(std::move(entry));
    }
    // A found device that a named port already resolves to is left out: with COM1 mapped to a link
    // to /dev/ttyS0, ttyS0 gets no second entry.
    for (const SerialDeviceInfo& device : found_) {
        if (std::find(shown.begin(), shown.end(), Canonical(device.device)) == shown.end())
            entries_.push_back({std::string(), device});
    }
}

bool TVQSerialPortList::IsPresent(const Entry& entry) const {
    return std::any_of(found_.begin(), found_.end(),
                       [&entry](const SerialDeviceInfo& d) { return d.device == entry.device.device; });
}

std::string TVQSerialPortList::Note(const SerialDeviceInfo& device) {
    if (device.console) return "system console";
    if (device.noUart) return "no UART";
    return std::string();
}

std::string TVQSerialPortList::NoDeviceText(const std::vector<SerialDeviceInfo>& found) {
    if (found.empty()) return kNoDeviceText;
    if (std::any_of(found.begin(), found.end(), [](const SerialDeviceInfo& d) { return d.IsUsable(); }))
        return std::string();
    std::string reasons;
    // Joined with commas, as in "/dev/ttyS0 is the system console, /dev/ttyS1 has no UART"; the
    // console reason wins when both apply.
    for (const SerialDeviceInfo& device : found) {
        reasons += (reasons.empty() ? "" : ", ") + device.device +
                   (device.console ? " is the system console" : " has no UART");
    }
    return kNoUsableDeviceText + reasons + ".";
}

}  // namespace vq
