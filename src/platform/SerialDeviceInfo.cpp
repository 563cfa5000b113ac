/*
 * Gathers facts about a serial device from /dev, sysfs and the lock table into one record.
 * Describe() resolves the name it is given, so a by-id link and the node it leads to yield the
 * same sysfs facts; a sysfs source that cannot be read leaves its field empty or false. List()
 * describes the plain nodes first and then uses their byId lists to tell which links still need an
 * entry of their own.
 */
#include "SerialDeviceInfo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SerialOpenReason.h"
#include "SerialPort.h"

namespace vq {

namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute, without its line end; empty when there is none.
std::string ReadAttribute(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// A path that cannot be resolved comes back unchanged, so a missing device still has a name to
// look up and report.
std::string Canonical(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical.string();
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The by-id links of devRoot that lead to the device.
std::vector<std::string> ByIdLinks(const std::string& canonicalDevice, const std::string& devRoot) {
    std::vector<std::string> links;
    std::error_code error;
    // With the error argument a missing by-id folder gives an empty range, not an exception.
    for (const auto& entry : fs::directory_iterator(fs::path(devRoot) / "serial/by-id", error)) {
        if (Canonical(entry.path().string()) == canonicalDevice) links.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(links.begin(), links.end());
    return links;
}

bool IsConsole(const std::string& sysTtyRoot, const std::string& name) {
    std::istringstream active(ReadAttribute(fs::path(sysTtyRoot) / "console/active"));
    for (std::string word; active >> word;) {
        // Whole words are compared, so ttyS1 does not match an active console ttyS10.
        if (word == name) return true;
    }
    return false;
}

// A ttyS node exists for every possible UART; type 0 says none is there.
bool HasNoUart(const std::string& sysTtyRoot, const std::string& name) {
    if (!StartsWith(name, "ttyS")) return false;
    const fs::path type = fs::path(sysTtyRoot) / name / "type";
    std::error_code error;
    // A missing type file proves nothing, so the slot is then not marked as empty.
    return fs::exists(type, error) && ReadAttribute(type) == "0";
}

}  // namespace

void SerialDeviceInfo::ReadUsbAttributes(const std::string& sysTtyRoot, const std::string& name) {
    std::error_code error;
    fs::path folder = fs::canonical(fs::path(sysTtyRoot) / name / "device", error);
    if (error) return;
    // ttyACM: the interface's parent holds them; ttyUSB: one folder higher.
    for (int level = 0; level < 4 && !folder.empty() && folder != folder.root_path(); ++level) {
        // For ttyUSB0 a device path such as .../1-2/1-2:1.0/ttyUSB0 takes three passes: the port
        // folder, the interface, then 1-2 with idVendor.
        if (fs::exists(folder / "idVendor", error)) {
            vendorId = ReadAttribute(folder / "idVendor");
            productId = ReadAttribute(folder / "idProduct");
            serial = ReadAttribute(folder / "serial");
            manufacturer = ReadAttribute(folder / "manufacturer");
            product = ReadAttribute(folder / "product");
            return;
        }
        folder = folder.parent_path();
    }
}

SerialDeviceInfo SerialDeviceInfo::Describe(const std::string& device, const std::string& devRoot,
                                            const std::string& sysTtyRoot) {
    SerialDeviceInfo info;
    info.device = device;
    const std::string canonical = Canonical(device);
    const std::string name = fs::path(canonical).filename().string();
    info.byId = ByIdLinks(canonical, devRoot);
    info.console = IsConsole(sysTtyRoot, name);
    info.noUart = HasNoUart(sysTtyRoot, name);
    info.ReadUsbAttributes(sysTtyRoot, name);
    info.access = AccessProblem(device);
    return info;
}

std::vector<SerialDeviceInfo> SerialDeviceInfo::List(const std::string& devRoot,
                                                     const std::string& sysTtyRoot) {
    const std::string byIdFolder = devRoot + "/serial/by-id/";
    std::vector<SerialDeviceInfo> devices;
    std::vector<std::string> links;
    for (const std::string& path : SerialPort::ListDevices(devRoot, sysTtyRoot)) {
        if (StartsWith(path, byIdFolder)) {
            links.push_back(path);
        } else {
            devices.push_back(Describe(path, devRoot, sysTtyRoot));
        }
    }
    // A link to a device of another kind than those listed stands for that device.
    for (const std::string& link : links) {
        const bool known = std::any_of(devices.begin(), devices.end(), [&link](const SerialDeviceInfo& d) {
            return std::find(d.byId.begin(), d.byId.end(), link) != d.byId.end();
        });
        // Describe() lists the links that lead to the target, so a second link to the same device
        // is found as known in a later pass and adds no second entry.
        if (!known) devices.push_back(Describe(Canonical(link), devRoot, sysTtyRoot));
    }
    return devices;
}

std::string SerialDeviceInfo::AccessProblem(const std::string& device) {
    if (::access(device.c_str(), R_OK | W_OK) != 0) return SerialOpenReason::Explain(device, errno);
    // Permission alone is not enough: SerialPort::Open() fails with EBUSY when another process
    // holds the flock, so such a device is reported as busy here.
    if (const std::string holder = SerialOpenReason::LockHolder(device); !holder.empty())
        return SerialOpenReason::Busy(device, {holder});
    return std::string();
}

}  // namespace vq
