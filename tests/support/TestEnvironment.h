// The isolated environment a test suite runs in, set up once for the whole process before
// its first test: the machine and user settings files in a private folder of its own
// (never the real ones), and, as far as the suite asks, the staged installation as the
// process's installation folder and projects binding their driver modules as they do in
// the program. A suite asks through vq_add_test(... ENVIRONMENT <level>), which links the
// registration of that level; the benchmarks call SetUp themselves.
#pragma once

#include <string>

namespace vq {

class TVQPlcCatalogue;

namespace test {

class TestEnvironment {
public:
    // Each level includes the ones before it.
    enum class Level {
        kSettings,  // VQ_MACHINE_SETTINGS and VQ_USER_SETTINGS name files in the private folder
        kStage,     // the staged installation is the process's installation folder
        kProgram,   // TVQModuleBinding is installed: projects bind their modules
    };

    // Brings the process up to level; what an earlier call did stays. The private folder
    // is removed when the process ends.
    static void SetUp(Level level);

    // The staged installation folder of this build.
    static std::string StageDir();
    // The private folder of this process: the settings files, and whatever a suite wants
    // to keep away from the real machine.
    static const std::string& Folder();
    static std::string MachineSettingsFile();
    static std::string UserSettingsFile();
    // The catalogue of the staged installation's dll folder, scanned on first use.
    static TVQPlcCatalogue& Catalogue();

private:
    class PrivateFolder;
    static PrivateFolder& Private();
};

}  // namespace test
}  // namespace vq
