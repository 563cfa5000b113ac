// Keeps the file tests away from the machine's and the user's real settings and makes the
// staged installation the process's own, where modules put their temporary files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/TVQSettings.h"

namespace vq::test {
namespace {

class FilesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("vq-files-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        ::setenv(TVQSettings::kMachineEnv, (folder_ / "machine.ini").c_str(), 1);
        ::setenv(TVQSettings::kUserEnv, (folder_ / "user.ini").c_str(), 1);
        TVQSettings::Process().OverrideInstallDir(VQ_STAGE_DIR);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FilesTestEnvironment);

}  // namespace
}  // namespace vq::test
