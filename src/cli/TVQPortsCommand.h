// `ports`: the serial ports as the user meets them. One line per port, tab-separated:
//   PORT  DEVICE  BY-ID  USB  SERIAL  MANUFACTURER  PRODUCT  ACCESS  NOTE
// first the named ports COM1 ... COM4 with the device each is mapped to, then every other
// serial device found. BY-ID holds the /dev/serial/by-id names (joined with ", "), USB the
// vendor and product ids (VVVV:PPPP); ACCESS is "ok" when this user may open the device,
// otherwise the reason; NOTE says "system console" or "no UART" where that is so. "-"
// stands for what the machine does not tell. When no device can take a panel, one more
// line says so.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/TVQSerialPortList.h"

namespace vq {

class TVQPortsCommand {
public:
    static constexpr const char* kAccessOk = "ok";
    static constexpr const char* kNone = "-";

    // The roots are parameters for tests.
    explicit TVQPortsCommand(std::string devRoot = "/dev", std::string sysTtyRoot = "/sys/class/tty");

    // Prints the lines; always exit 0.
    int Run(std::ostream& out) const;

    // The line of a device, under the port name that maps to it ("-" for none).
    static std::string Line(const std::string& port, const SerialDeviceInfo& device);
    // The closing line when no device can take a panel; empty when one can.
    static std::string NoDeviceLine(const std::vector<SerialDeviceInfo>& devices);

private:
    std::string devRoot_;
    std::string sysTtyRoot_;
};

}  // namespace vq
