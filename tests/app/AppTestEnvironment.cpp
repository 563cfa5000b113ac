// Keeps every test away from the real settings: before any test runs, both settings
// files point into a private folder, the installation folder is the staged one, and
// projects bind their driver modules as in the program.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/TVQSettings.h"
#include "plchost/TVQModuleBinding.h"

namespace vq::test {
namespace {

struct IsolatedSettings {
    std::filesystem::path folder;
    IsolatedSettings() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-app-tests-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                      : std::filesystem::temp_directory_path();
        ::setenv(TVQSettings::kMachineEnv, (folder / "machine.ini").c_str(), 1);
        ::setenv(TVQSettings::kUserEnv, (folder / "user.ini").c_str(), 1);
        TVQSettings::Process().OverrideInstallDir(VQ_STAGE_DIR);
        TVQModuleBinding::Install();
    }
    ~IsolatedSettings() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const IsolatedSettings isolated;

}  // namespace
}  // namespace vq::test
