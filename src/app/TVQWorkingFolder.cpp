/*
 * Settles where projects are kept by trying places in order: the stored path, the installation
 * folder, the user's data folder. Making the folders doubles as the test of whether the
 * installation folder is usable.
 */
#include "TVQWorkingFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vq {

namespace {

// Makes base/Firmware and base/Project; true when both exist and Project can be written.
bool MakeFolders(const std::filesystem::path& base) {
    // These overloads report file system errors through the code instead of throwing; the result
    // is judged by the final state, so folders that already exist are fine.
    std::error_code error;
    std::filesystem::create_directories(base / "Firmware", error);
    std::filesystem::create_directories(base / "Project", error);
    return std::filesystem::is_directory(base / "Project", error) &&
           ::access((base / "Project").c_str(), W_OK | X_OK) == 0;
}

}  // namespace

bool TVQWorkingFolder::IsSystemFolder(const std::string& folder) {
    // What the package manager owns is no place for a user's projects, even for root.
    for (const char* root : {"/usr/", "/opt/", "/lib/", "/bin/"}) {
        // A prefix test: the closing slash lets "/opt/vq" match but not "/optics/vq".
        if (folder.rfind(root, 0) == 0) return true;
    }
    return false;
}

TVQWorkingFolder::Choice TVQWorkingFolder::Choose(const std::string& stored, const std::string& installDir,
                                                  const std::string& userData) {
    if (!stored.empty()) return {stored, false};
    // The system check comes before MakeFolders, so nothing is created in a folder it refuses.
    if (!installDir.empty() && !IsSystemFolder(installDir) && MakeFolders(installDir)) {
        return {(std::filesystem::path(installDir) / "Project").string(), false};
    }
    MakeFolders(userData);
    return {(std::filesystem::path(userData) / "Project").string(), true};
}

std::string TVQWorkingFolder::UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored like an unset or empty one.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home != nullptr ? home : "/tmp") / ".local" / "share";
    }
    return (base / "VQSeries Scribon").string();
}

}  // namespace vq
