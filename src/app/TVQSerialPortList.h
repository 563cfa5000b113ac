// The serial ports as the user meets them, for `ports` and the windows' device chooser:
// first COM1 ... COM4 with the device each is mapped to, then every other serial device
// found, each device once; what keeps a device from taking a panel; and the closing text
// when no device can take one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/SerialDeviceInfo.h"

namespace vq {

class TVQSerialPortList {
public:
    static constexpr const char* kNoDeviceText = "No serial device on this computer.";
    // Followed by the devices that are there but cannot take a panel.
    static constexpr const char* kNoUsableDeviceText = "No serial device for a panel on this computer: ";

    struct Entry {
        std::string port;  // "COM1" ... "COM4" for a named port, empty for another device
        SerialDeviceInfo device;
    };

    // Looks at the machine now. The roots are parameters for tests.
    explicit TVQSerialPortList(const std::string& devRoot = "/dev",
                               const std::string& sysTtyRoot = "/sys/class/tty");
    // What was seen already (tests).
    TVQSerialPortList(std::vector<Entry> entries, std::vector<SerialDeviceInfo> found)
        : entries_(std::move(entries)), found_(std::move(found)) {}

    const std::vector<Entry>& Entries() const { return entries_; }
    // The devices present (without the named ports' missing ones).
    const std::vector<SerialDeviceInfo>& Found() const { return found_; }
    // Whether the entry's device is present.
    bool IsPresent(const Entry& entry) const;

    // "system console" or "no UART" where that keeps the device from a panel, else empty.
    static std::string Note(const SerialDeviceInfo& device);
    // The closing text when none of the devices found can take a panel; empty when one can.
    static std::string NoDeviceText(const std::vector<SerialDeviceInfo>& found);

private:
    std::vector<Entry> entries_;
    std::vector<SerialDeviceInfo> found_;
};

}  // namespace vq
