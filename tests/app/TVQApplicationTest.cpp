// Start-up as every program runs it: the installation folder the program names, the
// version text, the serial port names of the settings and the catalogue; a missing version
// module is told through the program's host.
#include "app/TVQApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ScriptedHost.h"
#include "platform/SerialPort.h"
#include "platform/TVQSettings.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TVQApplicationTest : public ::testing::Test {
protected:
    TVQApplicationTest() : scoped_(host_) {}
    // The tests share the staged installation.
    ~TVQApplicationTest() override { TVQSettings::Process().OverrideInstallDir(VQ_STAGE_DIR); }

    ScriptedHost host_;

private:
    ScopedHost scoped_;
};

TEST_F(TVQApplicationTest, StartsOnTheNamedInstallationWithItsVersionPortsAndCatalogue) {
    ASSERT_TRUE(TVQSettings::Process().SetPortDevice("COM2", "/dev/ttyUSB7"));
    TVQApplication application(VQ_STAGE_DIR);
    EXPECT_EQ(application.InstallDir(), VQ_STAGE_DIR);
    EXPECT_EQ(GetInstallDir(), VQ_STAGE_DIR) << "every part of the program sees the same folder";
    EXPECT_EQ(application.VersionText(), VQ_PROJECT_VERSION);
    EXPECT_EQ(SerialPort::DeviceForPort("COM2"), "/dev/ttyUSB7");
    EXPECT_EQ(SerialPort::DeviceForPort("COM1"), "/dev/ttyS0");
    EXPECT_EQ(application.Catalogue().Entries().size(), 3u);
    EXPECT_EQ(application.Lookup().LookUpPlc(39, 1).modulePath,
              std::string(VQ_STAGE_DIR) + "/dll/VQSeriesText_Tolvane.dll");
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(TVQApplicationTest, AMissingVersionModuleIsToldAndLeavesTheVersionEmpty) {
    // The catalogue stays the staged one, read before the run starts elsewhere.
    ASSERT_FALSE(TVQPlcCatalogue::Application().Entries().empty());
    const std::filesystem::path folder =
        std::filesystem::path(VQ_TEST_BINARY_DIR) / ("tmp-no-version-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        const TVQApplication application(folder.string());
        EXPECT_EQ(application.InstallDir(), folder.string());
        EXPECT_EQ(application.VersionText(), "");
        EXPECT_THAT(host_.Texts(), ElementsAre("Error in loading Version Information. "));
    }
    std::filesystem::remove_all(folder);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
