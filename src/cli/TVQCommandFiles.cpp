/*
 * Lists the files one command line touches, with a written flag for each, and finds the first pair
 * in which writing one would destroy the other. Conflict compares the entries Files builds,
 * SameFile decides whether two paths meet on disk, and NamedTagMap looks into the project so that
 * a map named only there is covered too. The command and the ports must already be set in the
 * options, since they decide which entries exist. Nothing here creates or changes a file, and no
 * state is kept between calls.
 */
#include "TVQCommandFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TVQBuiltInSimulator.h"
#include "platform/OutputTarget.h"

namespace vq {

namespace {

using Command = TVQCliOptions::Command;

// Decides whether options.file is a project to be read. Read is left out because its file is the
// one it writes, and the firmware commands because theirs is an image.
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
        case Command::Report:
            return true;
        default:
            return false;
    }
}

// The commands that talk to a device, and so may fill the built-in simulator's memory.
bool UsesDevice(Command command) {
    switch (command) {
        case Command::Info:
        case Command::Write:
        case Command::Read:
        case Command::Verify:
        case Command::Clear:
        case Command::Firmware:
        case Command::MuxFirmware:
            return true;
        default:
            return false;
    }
}

// The memory of the built-in simulator when a port of the command is "sim" and no
// --sim-store names it; empty otherwise.
std::string DefaultSimulatorStore(const TVQCliOptions& options) {
    // A store given by name is already listed under --sim-store; the empty result keeps it from
    // being listed twice and reported as a conflict with itself.
    if (!options.simStore.empty() || !UsesDevice(options.command)) return std::string();
    bool simulated = TVQBuiltInSimulator::IsSimulatorPort(options.port);
    for (const std::string& port : options.ports)
        simulated = simulated || TVQBuiltInSimulator::IsSimulatorPort(port);
    return simulated ? TVQBuiltInSimulator::DefaultStorePath() : std::string();
}

// Project files are small; a file larger than this is no project to look into here.
constexpr std::uintmax_t kLargestProjectLooked = 64u << 20;
constexpr const char* kSignature = "KRM__949F5CA5_5E30_11D4_9913_008048B6AF27__KRM";

// Resave and change-plc save the project in place unless -o names another file.
bool SavesInPlace(const TVQCliOptions& options) {
    return (options.command == Command::Resave || options.command == Command::ChangePlc) &&
           options.output.empty();
}

std::string Canonical(const std::string& path) {
    // weakly_canonical resolves the part of the path that exists and normalizes the rest, so a
    // file yet to be created under a linked folder still compares equal to its real path. If that
    // fails, only the text is normalized.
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
    // -o has to be listed before PROJECT, because Conflict looks for that pair in this order only.
    add("-o", "the saved project", options.output, true);
    add("--trace", "the trace", options.trace, true);
    add("--log", "the conversion log", options.log, true);
    add("--backup", "the backup copy", options.backup, true);
    add("--tag-map", "the tag map", options.tagMap, false);
    add("--sim-store", "the simulator's memory", options.simStore, true);
    add("the built-in simulator's memory", "the simulator's memory", DefaultSimulatorStore(options), true);
    add("--pdf", "the printout", options.pdf, true);
    if (ReadsProject(options.command)) {
        // With "resave p.vqx" the project counts as written; with "-o out.vqx" added it is only
        // read, and the file written is the -o entry.
        add("PROJECT", "the project", options.file, SavesInPlace(options));
        add("the project's tag map", "the tag map", NamedTagMap(options.file), false);
    }
    if (options.command == Command::Read) add("OUT", "the project read", options.file, true);
    if (options.command == Command::Firmware || options.command == Command::MuxFirmware)
        add("FILE", "the firmware", options.file, false);
    return files;
}

std::string TVQCommandFiles::Conflict(const TVQCliOptions& options) {
    const std::vector<File> files = Files(options);
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            const File& a = files[i];
            const File& b = files[j];
            // Two files that are only read may be the same, such as --tag-map naming the map the
            // project already names.
            if (!a.written && !b.written) continue;
            // Saving to the file read is what -o naming the project means.
            if (a.name == "-o" && b.name == "PROJECT") continue;
            if (!SameFile(a.path, b.path)) continue;
            // For "show p.vqx --trace p.vqx" only the trace is written, which gives "the trace
            // would overwrite the project".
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

std::string TVQCommandFiles::NamedTagMap(const std::string& project) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(project, error)) return std::string();
    // file_size returns the largest possible value on failure, so the size test refuses then too.
    // A file of exactly 64 MiB is still read.
    if (std::filesystem::file_size(project, error) > kLargestProjectLooked || error) return std::string();
    std::ifstream in(project, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A CR left over from a CR LF line end would become part of the map's path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (lines.size() < 3 || lines.front().rfind(kSignature, 0) != 0) return std::string();
    // The file ends with the tag-name mode flag and, when it is 1, the map's path. A file
    // without the mode ends with its flag 0, which may follow a last attribute byte of 1.
    int flag = 0;
    std::istringstream(lines[lines.size() - 2]) >> flag;
    const std::string& map = lines.back();
    if (flag != 1 || map.empty() || map == "0") return std::string();
    const std::filesystem::path path(map);
    if (path.is_absolute()) return map;
    // A map "maps/a.txt" named in /work/p.vqx gives /work/maps/a.txt, whatever the current folder
    // is.
    return (std::filesystem::path(project).parent_path() / path).lexically_normal().string();
}

std::string TVQCommandFiles::Unwritable(const std::string& path) {
    struct stat status {};
    // An existing path is judged by its own kind and permissions; the folder matters only for a
    // file still to be created.
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
        if (std::string refusal = OutputTarget::RefusalFor(status.st_mode); !refusal.empty()) return refusal;
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    // Only a missing file goes on to the folder test; any other failure, such as a path component
    // that is no folder, is itself the answer.
    if (errno != ENOENT) return std::strerror(errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISDIR(status.st_mode)) return std::strerror(ENOTDIR);
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : std::strerror(errno);
}

bool TVQCommandFiles::SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Device and inode also match hard links and symbolic links, whose paths differ as text.
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return Canonical(a) == Canonical(b);
}

}  // namespace vq
