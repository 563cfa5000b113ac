// The windowed program's start-up choices that need no window: the working folder and the
// recent file list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TestEnvironment.h"
#include "app/TVQRecentFiles.h"
#include "app/TVQWorkingFolder.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Gives each test its own subfolder, named after the running test, so what one test creates cannot
// satisfy or spoil another's checks. The install folder is made up front; the data folder is left
// for Choose to make.
class TVQWorkingFolderTest : public ::testing::Test {
protected:
    TVQWorkingFolderTest() {
        base_ = fs::path(test::TestEnvironment::Folder()) /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(base_ / "install");
    }
    fs::path base_;
};

// The stored path need not exist. It comes back unchanged, and no Project folder appears even
// though the installation folder is there to take one.
TEST_F(TVQWorkingFolderTest, AStoredFolderIsTakenAsItIs) {
    const TVQWorkingFolder::Choice choice =
        TVQWorkingFolder::Choose("/home/ann/plant", (base_ / "install").string(), (base_ / "data").string());
    EXPECT_EQ(choice.path, "/home/ann/plant");
    EXPECT_FALSE(fs::exists(base_ / "install" / "Project"));
}

TEST_F(TVQWorkingFolderTest, AFirstStartMakesFirmwareAndProjectUnderTheInstallationFolder) {
    const TVQWorkingFolder::Choice choice =
        TVQWorkingFolder::Choose("", (base_ / "install").string(), (base_ / "data").string());
    EXPECT_EQ(choice.path, (base_ / "install" / "Project").string());
    EXPECT_FALSE(choice.inUserData);
    EXPECT_TRUE(fs::is_directory(base_ / "install" / "Firmware"));
    EXPECT_FALSE(fs::exists(base_ / "data"));
}

TEST_F(TVQWorkingFolderTest, AnInstallationTheSystemOwnsSendsTheFoldersToTheUsersData) {
    EXPECT_TRUE(TVQWorkingFolder::IsSystemFolder("/usr/lib/vqscribon"));
    EXPECT_TRUE(TVQWorkingFolder::IsSystemFolder("/opt/vqscribon"));
    EXPECT_FALSE(TVQWorkingFolder::IsSystemFolder("/home/ann/vqscribon"));
    // The path alone has to send this to the user data: there is no skip for root, who could write
    // under /usr/lib.
    const TVQWorkingFolder::Choice system = TVQWorkingFolder::Choose("", "/usr/lib/vqscribon", (base_ / "data").string());
    EXPECT_TRUE(system.inUserData);
    EXPECT_EQ(system.path, (base_ / "data" / "Project").string());
    EXPECT_TRUE(fs::is_directory(base_ / "data" / "Firmware"));
}

TEST_F(TVQWorkingFolderTest, AnInstallationTheUserCannotWriteSendsTheFoldersToTheUsersData) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any folder; the read-only case needs another user";
    ::chmod((base_ / "install").c_str(), 0555);
    // Mode 0555 removes the write bit just for this call. It is put back before the expectations,
    // so the folder stays usable whatever they find.
    const TVQWorkingFolder::Choice readOnly =
        TVQWorkingFolder::Choose("", (base_ / "install").string(), (base_ / "data2").string());
    ::chmod((base_ / "install").c_str(), 0755);
    EXPECT_TRUE(readOnly.inUserData);
    EXPECT_EQ(readOnly.path, (base_ / "data2" / "Project").string());
}

TEST(TVQRecentFilesTest, TheMostRecentComesFirstEachFileOnceAndFourAtMost) {
    std::vector<std::string> files;
    // After /d the list is d, c, b, a. Adding /e pushes /a off the end, and the second /c moves to
    // the front instead of appearing twice, giving c, e, d, b.
    for (const char* path : {"/a.vqx", "/b.vqx", "/c.vqx", "/d.vqx", "/e.vqx", "/c.vqx"})
        files = TVQRecentFiles::Add(files, path);
    EXPECT_THAT(files, ElementsAre("/c.vqx", "/e.vqx", "/d.vqx", "/b.vqx"));
    EXPECT_THAT(TVQRecentFiles::Remove(files, "/e.vqx"), ElementsAre("/c.vqx", "/d.vqx", "/b.vqx"));
    // The index counts from zero and the shown number from one, so index 1 reads 2.
    EXPECT_EQ(TVQRecentFiles::Caption(1, "/home/ann/e.vqx"), "&2 /home/ann/e.vqx");
}

}  // namespace
}  // namespace vq
