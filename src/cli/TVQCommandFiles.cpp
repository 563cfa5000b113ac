/*
 * Lists files that a set of options names, each marked as written or only read, and looks for two
 * entries that are one file. Conflict takes the list from Files and compares its paths with
 * SameFile, which asks the file system first and falls back on the path text from Canonical.
 * Unwritable stands apart and judges a single path. No state is kept and nothing is created, so an
 * answer holds for the moment of the call.
 */
#include "TVQCommandFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>

namespace vq {

namespace {

using Command = TVQCliOptions::Command;

// The commands whose options.file is an existing project; read and the firmware commands use the
// same field for other files.
bool ReadsProject(Command command) {
    switch (command) {
        case Command::Show:
        case Command::Resave:
        case Command::Check:
        case Command::Export:
        case Command::Addresses:
        case Command::ChangePlc:
        case Command::Write:
        case Command::Verify:
            return true;
        default:
            return false;
    }
}

// Resave and change-plc save the project in place unless -o names another file.
bool SavesInPlace(const TVQCliOptions& options) {
    return (options.command == Command::Resave || options.command == Command::ChangePlc) &&
           options.output.empty();
}

// Links in the part of the path that exists are resolved. If that fails, the text alone is tidied:
// "x/y/../a.log" becomes "x/a.log".
std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

}  // namespace

std::vector<TVQCommandFiles::File> TVQCommandFiles::Files(const TVQCliOptions& options) {
    std::vector<File> files;
    const auto add = [&files](const char* name, const char* what, const std::string& path, bool written) {
        if (!path.empty()) files.push_back(File{name, what, path, written});
    };
    // "-o" is added before PROJECT, and Conflict relies on this: it tests for that pair in this
    // order only.
    add("-o", "the saved project", options.output, true);
    add("--trace", "the trace", options.trace, true);
    add("--log", "the conversion log", options.log, true);
    add("--backup", "the backup copy", options.backup, true);
    add("--tag-map", "the tag map", options.tagMap, false);
    add("--sim-store", "the simulator's memory", options.simStore, true);
    if (ReadsProject(options.command)) add("PROJECT", "the project", options.file, SavesInPlace(options));
    if (options.command == Command::Read) add("OUT", "the project read", options.file, true);
    if (options.command == Command::Firmware || options.command == Command::MuxFirmware)
        add("FILE", "the firmware", options.file, false);
    return files;
}

// Reports the first clash found. For show with --trace on its own project, the trace would
// overwrite the project; for resave in place both are written, so they would overwrite each other.
std::string TVQCommandFiles::Conflict(const TVQCliOptions& options) {
    const std::vector<File> files = Files(options);
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const File& a = files[i];
            const File& b = files[j];
            // Two files that are only read may be the same one.
            if (!a.written && !b.written) continue;
            // Saving to the file read is what -o naming the project means.
            if (a.name == "-o" && b.name == "PROJECT") continue;
            if (!SameFile(a.path, b.path)) continue;
            const std::string effect = a.written && b.written
                                           ? a.what + " and " + b.what + " would overwrite each other"
                                       : a.written ? a.what + " would overwrite " + b.what
                                                   : b.what + " would overwrite " + a.what;
            return "vqscribon-cli: " + a.name + " and " + b.name + " name the same file, " + b.path + ": " +
                   effect + ".";
        }
    }
    return std::string();
}

std::string TVQCommandFiles::Unwritable(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    // Only a missing file leads on to its folder; any other error, such as a closed folder on the
    // way, is already the answer.
    if (errno != ENOENT) return std::strerror(errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "a.log" has no parent path and lies in the working directory.
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISDIR(status.st_mode)) return std::strerror(ENOTDIR);
    // Creating a file takes both write and search permission on its folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : std::strerror(errno);
}

bool TVQCommandFiles::SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Device and inode also match hard links and symbolic links, which differ as text.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return Canonical(a) == Canonical(b);
}

}  // namespace vq
