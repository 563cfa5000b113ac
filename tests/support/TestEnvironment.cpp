/*
 * Keeps a test process away from the real settings by pointing the settings variables at a
 * temporary folder. Everything goes through one PrivateFolder object, created by the first call
 * that needs it and destroyed at process exit. SetUp then adds the staged folder and the module
 * binding as the level asks, each at most once.
 */
#include "TestEnvironment.h"

#include <stdlib.h>

#include <filesystem>
#include <mutex>

#include "platform/TVQSettings.h"
#include "plchost/TVQModuleBinding.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq::test {

// The private folder, made and named in the settings variables on first use, removed at exit.
class TestEnvironment::PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-tests-XXXXXX").string();
        // Without a folder of its own the settings files still must not be the real ones.
        path_ =
            ::mkdtemp(pattern.data()) != nullptr ? pattern : std::filesystem::temp_directory_path().string();
        // mkdtemp writes the final name into pattern, so the two are equal only when a folder was
        // made. The fallback is the shared temporary folder, which the destructor must not delete.
        removable_ = path_ == pattern;
        ::setenv(TVQSettings::kMachineEnv, MachineSettings().c_str(), 1);
        ::setenv(TVQSettings::kUserEnv, UserSettings().c_str(), 1);
    }
    ~PrivateFolder() {
        // With an error code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ignored;
        if (removable_) std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string MachineSettings() const { return path_ + "/machine.ini"; }
    std::string UserSettings() const { return path_ + "/user.ini"; }

    // Runs each level's step once.
    void Reach(Level level) {
        // Held through the steps, so a second thread returns only after the first has finished
        // them.
        std::lock_guard<std::mutex> lock(mutex_);
        // Levels are compared by their order: kProgram passes both tests and so sets the install
        // folder before the binding.
        if (level >= Level::kStage && !staged_) {
            TVQSettings::Process().OverrideInstallDir(StageDir());
            staged_ = true;
        }
        if (level >= Level::kProgram && !binding_) {
            TVQModuleBinding::Install();
            binding_ = true;
        }
    }

private:
    std::string path_;
    bool removable_ = false;
    std::mutex mutex_;
    bool staged_ = false;
    bool binding_ = false;
};

TestEnvironment::PrivateFolder& TestEnvironment::Private() {
    static PrivateFolder folder;
    return folder;
}

void TestEnvironment::SetUp(Level level) { Private().Reach(level); }

std::string TestEnvironment::StageDir() { return VQ_STAGE_DIR; }

const std::string& TestEnvironment::Folder() { return Private().Path(); }

std::string TestEnvironment::MachineSettingsFile() { return Private().MachineSettings(); }

std::string TestEnvironment::UserSettingsFile() { return Private().UserSettings(); }

TVQPlcCatalogue& TestEnvironment::Catalogue() {
    struct Scanned {
        TVQPlcCatalogue catalogue;
        Scanned() {
            Private();  // the modules scanned see the private settings only
            catalogue.StartScan(StageDir());
            catalogue.Wait();
        }
    };
    // The scan runs once, on first use. Its constructor calls Private(), so the folder is complete
    // first and is destroyed after the catalogue.
    static Scanned scanned;
    return scanned.catalogue;
}

}  // namespace vq::test
