// The ports the Port menu and the progress window offer: COM1 ... COM4 as the settings map
// them, then every serial device found on the machine that no named port maps, then the
// built-in simulated panel. The stored "Port" value names one of them (COM1 ... COM4, a
// device path or "sim"), or a device typed by hand, which is then offered too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class TVQPortChoices {
public:
    struct Choice {
        std::string caption;  // what the menu shows: "COM&1", "/dev/ttyUSB0", "Simulated panel (VQ-M2)"
        std::string port;     // what is stored and opened: "COM1", "/dev/ttyUSB0", "sim"
        std::string detail;   // the device a named port maps to, or a device's by-id name
    };

    static constexpr const char* kSimulatedPanel = "Simulated panel";
    static constexpr const char* kOtherDevice = "Other device...";
    static constexpr int kNamedPorts = 4;

    struct Device {
        std::string path;
        std::string byId;  // empty when the device has no /dev/serial/by-id name
    };

    // mapping: COM1 ... COM4 to their devices; devices: what the machine has; stored: the
    // "Port" value; simulator: how the built-in simulator is offered (what it simulates).
    TVQPortChoices(const std::map<std::string, std::string>& mapping, const std::vector<Device>& devices,
                   const std::string& stored, const std::string& simulator = kSimulatedPanel);

    const std::vector<Choice>& Choices() const { return choices_; }
    // The choice the stored value names; none when nothing is stored.
    std::optional<std::size_t> Checked() const { return checked_; }

    // The serial devices of this machine, each with its /dev/serial/by-id name.
    static std::vector<Device> MachineDevices();
    // Whether a typed device path may be stored: an absolute path.
    static bool IsDevicePath(const std::string& text);

private:
    std::vector<Choice> choices_;
    std::optional<std::size_t> checked_;
};

}  // namespace vq
