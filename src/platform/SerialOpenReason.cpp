/*
 * Turns an errno from a failed open into one sentence, using what the machine shows at that
 * moment. Explain picks the sentence by error number and gathers its facts first: the device list
 * for a missing device, a scan of the process folders for a busy one, the node's owner, group and
 * mode for a denied one. LockHolder stands apart from Explain and looks up an flock in the
 * kernel's lock table. Nothing is kept between calls, and a fact that cannot be had leads to a
 * shorter sentence rather than an error.
 */
#include "SerialOpenReason.h"

#include <dirent.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "SerialPort.h"

namespace vq {

namespace {

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// Tells process and descriptor entries from the other names in a proc folder, "." and ".." among
// them.
bool IsNumber(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A device node may have several names (/dev/serial/by-id links, a second node): the
// device number decides.
bool SameFile(const struct stat& a, const struct stat& b) {
    // Two character nodes match by the device they stand for, even with different inodes; anything
    // else must be the same inode on the same file system.
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// False also when the fd folder cannot be read, so a process this user may not inspect counts as
// not holding the device.
bool Opens(const std::string& fdDir, const struct stat& device) {
    DIR* dir = opendir(fdDir.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        struct stat target {};
        // stat follows the descriptor's link, so the comparison is with the open file itself, not
        // with the link's text.
        if (IsNumber(entry->d_name) && stat((fdDir + "/" + entry->d_name).c_str(), &target) == 0 &&
            SameFile(target, device)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string ProcessName(const std::string& processDir) {
    std::ifstream in(processDir + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

std::string GroupName(gid_t gid) {
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    // The call returns 0 with found still null when the group has no entry; the number then stands
    // in for the name.
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->gr_name;
    }
    return std::to_string(gid);
}

std::string UserName(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return std::to_string(uid);
}

std::string ModeText(mode_t mode) {
    char text[8];
    // The mask drops the file type bits: a character device with mode 020660 gives "0660".
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

std::string SerialOpenReason::Explain(const std::string& device, int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case ENOTDIR:
            return NoSuchDevice(device, SerialPort::ListDevices());
        case EBUSY:
            return Busy(device, Holders(device));
        case EACCES:
            return PermissionDenied(device);
        default:
            return device + ": " + std::strerror(error);
    }
}

std::vector<std::string> SerialOpenReason::Holders(const std::string& device, const std::string& procRoot) {
    struct stat target {};
    if (stat(device.c_str(), &target) != 0) return {};
    std::vector<std::pair<long, std::string>> holders;
    DIR* proc = opendir(procRoot.c_str());
    if (proc == nullptr) return {};
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        // At most nine digits, so std::stol cannot overflow even where long has 32 bits.
        if (!IsNumber(pid) || pid.size() > 9) continue;
        const std::string processDir = procRoot + "/" + pid;
        if (Opens(processDir + "/fd", target)) holders.emplace_back(std::stol(pid), ProcessName(processDir));
    }
    closedir(proc);
    // Sorted while the ids are still numbers: 900 comes before 1000, which a sort of the finished
    // texts would reverse.
    std::sort(holders.begin(), holders.end());
    std::vector<std::string> texts;
    for (const auto& [pid, name] : holders) texts.push_back(std::to_string(pid) + " (" + name + ")");
    return texts;
}

std::string SerialOpenReason::LockHolder(const std::string& path, const std::string& procRoot) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return std::string();
    // /proc/locks names a file by its file system's device numbers and its inode.
    char id[64];
    // Device numbers in hexadecimal, inode in decimal: major 8, minor 17, inode 1234 gives
    // "08:11:1234". The text must match the table's spelling exactly, as it is compared as a
    // string.
    std::snprintf(id, sizeof id, "%02x:%02x:%lu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long>(file.st_ino));
    std::ifstream locks(procRoot + "/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, lockedFile;
        if (!(words >> number >> kind >> mode >> access >> pid >> lockedFile)) continue;
        // A process still waiting for a lock is listed with "->" before the kind, which shifts the
        // words, so only a holder's line matches.
        if (kind == "FLOCK" && lockedFile == id) return pid + " (" + ProcessName(procRoot + "/" + pid) + ")";
    }
    return std::string();
}

std::string SerialOpenReason::NoSuchDevice(const std::string& device,
                                           const std::vector<std::string>& present) {
    const std::string text = "No such device: " + device + ". ";
    if (present.empty()) return text + "This computer has no serial device.";
    return text + "Serial devices on this computer: " + Join(present) + ".";
}

std::string SerialOpenReason::Busy(const std::string& device, const std::vector<std::string>& holders) {
    const std::string text = "The device " + device + " is busy: ";
    // No holders found does not mean none exist, so the sentence names another program without an
    // id.
    if (holders.empty()) return text + "another program is using it.";
    return text + "in use by " + (holders.size() == 1 ? "process " : "processes ") + Join(holders) + ".";
}

std::string SerialOpenReason::NotSerial(const std::string& device) {
    return device + " is not a serial device";
}

std::string SerialOpenReason::PermissionDenied(const std::string& device) {
    const std::string text = "Permission denied for " + device;
    struct stat info {};
    // stat needs no read or write right on the node itself, so it can succeed where the open was
    // denied.
    if (stat(device.c_str(), &info) != 0) return text + ".";
    const std::string group = GroupName(info.st_gid);
    // Where the group may read and write, joining it is the cure.
    if ((info.st_mode & S_IRGRP) != 0 && (info.st_mode & S_IWGRP) != 0) {
        // Mode 0660 gets this advice; 0640 lacks group write and goes on to the plain listing
        // below.
        return text + ": it belongs to the group " + group +
               ". Add your user to that group with \"sudo usermod -aG " + group +
               " $USER\", then log in again.";
    }
    return text + " (owner " + UserName(info.st_uid) + ", group " + group + ", mode " +
           ModeText(info.st_mode) + ").";
}

}  // namespace vq
