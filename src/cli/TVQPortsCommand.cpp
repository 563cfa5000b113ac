/*
 * Builds a tab-separated table of serial ports. Run lists the devices once, prints a row for each
 * fixed port name from a fresh description of its mapped device, then adds the listed devices
 * those rows did not cover. Line turns one device into nine columns, passing each through Field so
 * that a value can't shift the columns. NoDeviceLine looks at the whole list and supplies the
 * closing sentence, or an empty string when some device is usable.
 */
#include "TVQPortsCommand.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "TVQExitCode.h"
#include "platform/SerialPort.h"

namespace vq {

namespace {

constexpr const char* kNamedPorts[] = {"COM1", "COM2", "COM3", "COM4"};

// A field of a line: never empty, never a tab or line break inside.
std::string Field(std::string text) {
    if (text.empty()) return TVQPortsCommand::kNone;
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // The separator depends on the text so far, not on the index: {"a", "b"} gives "a, b", and an
    // empty list gives "", which Field later turns into "-".
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string Note(const SerialDeviceInfo& device) {
    // The console test comes first, so a device with both flags set is noted as the system
    // console.
    if (device.console) return "system console";
    if (device.noUart) return "no UART";
    return std::string();
}

// Resolves symbolic links, so two names of one device compare equal. A path that can't be
// resolved, such as one that doesn't exist, is returned unchanged and then compares by its
// spelling.
std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

TVQPortsCommand::TVQPortsCommand(std::string devRoot, std::string sysTtyRoot)
    : devRoot_(std::move(devRoot)), sysTtyRoot_(std::move(sysTtyRoot)) {}

std::string TVQPortsCommand::Line(const std::string& port, const SerialDeviceInfo& device) {
    // The vendor id alone decides whether there is a USB value; without it the column becomes "-"
    // rather than a lone ":".
    const std::string usb =
        device.vendorId.empty() ? std::string() : device.vendorId + ":" + device.productId;
    const std::string fields[] = {
        Field(port),
        Field(device.device),
        Field(Joined(device.byId)),
        Field(usb),
        Field(device.serial),
        Field(device.manufacturer),
        Field(device.product),
        Field(device.access.empty() ? std::string(kAccessOk) : device.access),
        Field(Note(device)),
    };
    std::string line;
    // Field never returns an empty string, so the line is empty only before the first column, and
    // nine fields always give eight tabs.
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line;
}

std::string TVQPortsCommand::NoDeviceLine(const std::vector<SerialDeviceInfo>& devices) {
    if (devices.empty()) return kNoDeviceText;
    if (std::any_of(devices.begin(), devices.end(), [](const SerialDeviceInfo& d) { return d.IsUsable(); }))
        return std::string();
    std::vector<std::string> reasons;
    for (const SerialDeviceInfo& device : devices) {
        reasons.push_back(device.device + (device.console ? " is the system console" : " has no UART"));
    }
    return kNoUsableDeviceText + Joined(reasons) + ".";
}

int TVQPortsCommand::Run(std::ostream& out) const {
    const std::vector<SerialDeviceInfo> found = SerialDeviceInfo::List(devRoot_, sysTtyRoot_);
    std::vector<std::string> shown;
    for (const char* port : kNamedPorts) {
        const SerialDeviceInfo device =
            SerialDeviceInfo::Describe(SerialPort::DeviceForPort(port), devRoot_, sysTtyRoot_);
        out << Line(port, device) << '\n';
        // Remembers the resolved path, so the second loop doesn't list a device again that already
        // stands under a port name.
        shown.push_back(Canonical(device.device));
    }
    for (const SerialDeviceInfo& device : found) {
        if (std::find(shown.begin(), shown.end(), Canonical(device.device)) == shown.end())
            out << Line(kNone, device) << '\n';
    }
    if (const std::string none = NoDeviceLine(found); !none.empty()) out << none << '\n';
    out.flush();
    return kExitSuccess;
}

}  // namespace vq
