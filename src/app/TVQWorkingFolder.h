// The folder the windowed program works in: the one stored at the last exit, or on a
// first start the "Project" folder beside a "Firmware" folder, both made under the
// installation folder, or under the user's data folder when the installation folder
// cannot be written or belongs to the system (an installation by the package manager).
#pragma once

#include <string>

namespace vq {

class TVQSettings;

class TVQWorkingFolder {
public:
    struct Choice {
        std::string path;
        // True when the folders were made under the user's data folder.
        bool inUserData = false;
    };

    // stored: the "Settings"/"Path" value; userData: where the user's own data lives
    // ($XDG_DATA_HOME/VQSeries Scribon or ~/.local/share/VQSeries Scribon).
    static Choice Choose(const std::string& stored, const std::string& installDir, const std::string& userData);
    // A folder the system's packages own (/usr, /opt, ...).
    static bool IsSystemFolder(const std::string& folder);
    // The user's data folder of the program.
    static std::string UserDataFolder();
};

}  // namespace vq
