/*
 * Picks a start folder for the file window, shows it, and stores the folder of the file chosen so
 * that the next call starts there.
 */
#include "TVQFirmwareBrowse.h"

#include <filesystem>

#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

std::string TVQFirmwareBrowse::StartFolder(const TVQSettings& settings, const std::string& installDir) {
    const std::string remembered = settings.FirmwarePath();
    if (!remembered.empty()) return remembered;
    const std::string folder = installDir + "/Firmware";
    std::error_code error;
    // The error_code overload does not throw; the folder is returned even when it could not be
    // made.
    std::filesystem::create_directories(folder, error);
    return folder;
}

bool TVQFirmwareBrowse::Browse(TVQSettings& settings, const std::string& installDir, std::string& path) {
    FileDialogRequest request;
    request.filter = kFilter;
    request.initialPath = StartFolder(settings, installDir);
    std::string chosen;
    if (!ChooseFile(request, chosen)) return false;
    path = chosen;
    const std::size_t slash = chosen.find_last_of('/');
    // "/fw/panel.hex" stores "/fw"; when ChooseFile returns false nothing is stored.
    if (slash != std::string::npos) settings.SetFirmwarePath(chosen.substr(0, slash));
    return true;
}

}  // namespace vq
