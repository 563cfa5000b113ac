// The Browse button of the firmware file window: a file window that starts in the folder
// of the last firmware chosen (or the installation's Firmware folder) and remembers the
// folder of the file chosen.
#pragma once

#include <string>

namespace vq {

class TVQSettings;

class TVQFirmwareBrowse {
public:
    static constexpr const char* kFilter = "Firmware Files (*.hex)|*.hex|All Files (*.*)|*.*||";

    // True with the chosen path; the folder part of it becomes the "FirmwarePath" value.
    static bool Browse(TVQSettings& settings, const std::string& installDir, std::string& path);
    // The folder the file window starts in; the installation's Firmware folder is made
    // when it is used and missing.
    static std::string StartFolder(const TVQSettings& settings, const std::string& installDir);
};

}  // namespace vq
