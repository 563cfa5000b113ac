// The firmware file window's Browse: where it starts and the folder it remembers.
#include <gtest/gtest.h>

#include <filesystem>

#include "OperationsTestSupport.h"
#include "TVQFirmwareBrowse.h"

namespace vq {
namespace {

// Drives Browse twice against a scripted file dialog: an accepted file, then a cancelled one. The
// folder the second dialog opens in comes from the settings the first call changed, so the order
// of the two calls matters. Clearing the test folder first keeps an earlier run's settings and
// Firmware folder out of the result.
TEST(FirmwareBrowse, StartsInTheInstallationsFirmwareFolderThenWhereTheLastFileWas) {
    test::Installation::Get();
    const std::filesystem::path dir = std::filesystem::path(VQ_TEST_BINARY_DIR) / "browse";
    std::filesystem::remove_all(dir);
    TVQSettings settings((dir / "machine.ini").string(), (dir / "user.ini").string());
    const std::filesystem::path install = dir / "install";
    ScriptedHost host;
    ScopedHost scope(host);

    host.AnswerFile("/srv/images/panel-v3.hex");
    std::string path;
    ASSERT_TRUE(TVQFirmwareBrowse::Browse(settings, install.string(), path));
    EXPECT_EQ(path, "/srv/images/panel-v3.hex");
    EXPECT_TRUE(std::filesystem::is_directory(install / "Firmware"));
    EXPECT_EQ(settings.FirmwarePath(), "/srv/images");

    // A cancelled dialog must leave path as the first call set it.
    host.AnswerFileCancel();
    EXPECT_FALSE(TVQFirmwareBrowse::Browse(settings, install.string(), path));
    EXPECT_EQ(path, "/srv/images/panel-v3.hex");

    // Request 0 predates any remembered folder; request 1 follows it.
    const std::vector<FileDialogRequest> requests = host.FileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].initialPath, (install / "Firmware").string());
    EXPECT_EQ(requests[0].filter, "Firmware Files (*.hex)|*.hex|All Files (*.*)|*.*||");
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[1].initialPath, "/srv/images");
    EXPECT_TRUE(host.Failures().empty());
}

}  // namespace
}  // namespace vq
