/*
 * Lists the serial ports found under the given device and system roots, one tab-separated line for
 * each, and returns success even when nothing is found. Run takes the entries from the port list,
 * and Line turns each into nine fields, with gaps filled so that the columns stay in place.
 */
#include "TVQPortsCommand.h"

#include <algorithm>
#include <ostream>

#include "TVQExitCode.h"

namespace vq {

namespace {

// A field of a line: never empty, never a tab or line break inside.
std::string Field(std::string text) {
    if (text.empty()) return TVQPortsCommand::kNone;
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

TVQPortsCommand::TVQPortsCommand(std::string devRoot, std::string sysTtyRoot)
    : devRoot_(std::move(devRoot)), sysTtyRoot_(std::move(sysTtyRoot)) {}

std::string TVQPortsCommand::Line(const std::string& port, const SerialDeviceInfo& device) {
    // The two identifiers become one field, as "1234" and "abcd" give "1234:abcd"; without a
    // vendor the field counts as empty.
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
        Field(TVQSerialPortList::Note(device)),
    };
    std::string line;
    // Field returns no empty text, so the line is non-empty after the first field and each later
    // one gets its tab.
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    return line;
}

std::string TVQPortsCommand::NoDeviceLine(const std::vector<SerialDeviceInfo>& devices) {
    return TVQSerialPortList::NoDeviceText(devices);
}

int TVQPortsCommand::Run(std::ostream& out) const {
    const TVQSerialPortList ports(devRoot_, sysTtyRoot_);
    for (const TVQSerialPortList::Entry& entry : ports.Entries()) {
        out << Line(entry.port.empty() ? std::string(kNone) : entry.port, entry.device) << '\n';
    }
    // An empty text means there is nothing to add, and no blank line is written.
    if (const std::string none = NoDeviceLine(ports.Found()); !none.empty()) out << none << '\n';
    out.flush();
    return kExitSuccess;
}

}  // namespace vq
