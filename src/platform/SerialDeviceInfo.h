// What the machine tells about a serial device, for a person choosing a port: its stable
// names under /dev/serial/by-id, the USB device behind it (vendor and product ids, serial
// number, manufacturer and product as the kernel reads them from the device), whether it
// is the kernel's console or a UART slot without hardware, and whether this user may open
// it, with the reason when not.
#pragma once

#include <string>
#include <vector>

namespace vq {

class SerialDeviceInfo {
public:
    std::string device;             // /dev/ttyUSB0
    std::vector<std::string> byId;  // the /dev/serial/by-id links to it
    // Empty where the kernel does not tell (no USB device behind it).
    std::string vendorId;
    std::string productId;
    std::string serial;
    std::string manufacturer;
    std::string product;
    bool console = false;  // the kernel writes its console there
    bool noUart = false;   // a ttyS slot the kernel found no UART for
    std::string access;    // empty when this user may open it; otherwise why not

    // Every serial device present (SerialPort::ListDevices), each once with its by-id
    // names. The roots are parameters for tests.
    static std::vector<SerialDeviceInfo> List(const std::string& devRoot = "/dev",
                                              const std::string& sysTtyRoot = "/sys/class/tty");
    // One device by any of its names (a by-id link is followed).
    static SerialDeviceInfo Describe(const std::string& device, const std::string& devRoot = "/dev",
                                     const std::string& sysTtyRoot = "/sys/class/tty");
    // Why this user cannot open the device (missing, denied, busy in another process), as
    // SerialOpenReason says it; empty when nothing stands in the way.
    static std::string AccessProblem(const std::string& device);

    // Whether the device is one a panel can be on: present and neither the console nor a
    // slot without hardware.
    bool IsUsable() const { return !console && !noUart; }

private:
    // The USB device's attributes, from the nearest folder above the tty's device that
    // has them.
    void ReadUsbAttributes(const std::string& sysTtyRoot, const std::string& name);
};

}  // namespace vq
