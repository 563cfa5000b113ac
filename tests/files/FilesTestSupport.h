// What the file tests share: the staged program and modules, the maximal project's file in
// the form the program writes and in an older form it reads the same, folder listings and
// the environment of a program run with settings files of the test's own.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MaximalProject.h"

extern char** environ;

namespace vq::test {

inline const std::string kStage = VQ_STAGE_DIR;
inline const std::string kIdecModule = kStage + "/dll/VQSeriesText_Tolvane.dll";
inline const std::string kCli = kStage + "/bin/vqscribon-cli";

// The maximal five-panel project as the program saves it (CR LF line ends) and as a file
// it reads into the same project (LF alone), so a resave changes every line's bytes.
struct MaximalFiles {
    std::string saved;
    std::string older;
};

inline MaximalFiles MakeMaximalFiles() {
    MaximalFiles files;
    const TVQPlcAttributes plc = MaximalProject::IdecPlc(kIdecModule);
    if (plc.Bytes().empty()) return files;
    files.saved = MaximalProject::FileText(*MaximalProject::Build(5, plc));
    for (char c : files.saved) {
        if (c != '\r') files.older += c;
    }
    return files;
}

// The names in a folder, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline struct stat StatOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// This process's environment with the settings files in folder and extra variables.
inline std::vector<std::string> ProgramEnvironment(const std::filesystem::path& folder,
                                                   const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto equals = entry.find('=');
        if (equals != std::string::npos) merged[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    merged["VQ_MACHINE_SETTINGS"] = (folder / "machine.ini").string();
    merged["VQ_USER_SETTINGS"] = (folder / "user.ini").string();
    for (const auto& [name, value] : extra) merged[name] = value;
    std::vector<std::string> list;
    for (const auto& [name, value] : merged) list.push_back(name + "=" + value);
    return list;
}

}  // namespace vq::test
