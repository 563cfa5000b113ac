// A command that never reads the catalogue must still let the start-up scan end before the
// program runs its exit handlers: they include the static destructors of the modules the
// scan thread has loaded, which would otherwise run while that thread still uses them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "PluginInstall.h"
#include "e2e/CliProcess.h"
#include "sim/SimProcess.h"

namespace vq::test {
namespace {

TEST(ScanAtExitTest, AModulesExitHandlerRunsWhenTheScanUnloadsIt) {
    PluginInstall install;
    // First in name order, so the scan is in its second-long details before the command ends.
    std::filesystem::copy_file(std::string(VQ_PLUGIN_MODULE_DIR) + "/SLOW_SCAN.dll",
                               install.Dll("A_Slow.dll"));
    TempFolder folder;
    SimProcess sim;
    // A panel without a driver: nothing asks the catalogue. Its late replies keep the
    // command busy until the scan has surely loaded the slow module.
    const std::string tty = sim.Start({"--delay-ms", "200"}, folder.File("sim.log"));
    ASSERT_FALSE(tty.empty());
    CliProcess cli(folder.Path());
    cli.SetEnv("VQ_SCAN_MARK", folder.File("scanned"));
    const CliResult info = cli.Run({"--install-dir", install.Path(), "--port", tty, "info"});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_EQ(ReadWhole(folder.File("scanned")),
              "details asked\ndetails answered\nexit handler on another thread\n");
}

}  // namespace
}  // namespace vq::test
