// Saving by replacement: the old file survives any failure, keeps its permissions, and a
// symbolic link is written through.
#include "model/TVQAtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFileSupport.h"

namespace vq {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Directory iteration order is unspecified, so the names are sorted before they are compared. A
// temporary file left beside the target would show up here as an extra name.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows symbolic links, so a link's path yields the mode of the file it leads to. The mask
// drops the file type bits and keeps the permission bits, with set-user-ID, set-group-ID and
// sticky.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A disk that fills up after some bytes.
class FullDiskFile : public TVQAtomicFile {
public:
    // room is the total number of bytes accepted over all calls, not a limit for each call.
    FullDiskFile(std::string path, std::size_t room) : TVQAtomicFile(std::move(path)), room_(room) {}

protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override {
        if (room_ == 0) {
            // The reported error text is built from errno, so a failing override has to set it
            // before returning -1.
            errno = ENOSPC;
            return -1;
        }
        // A request larger than the room is cut short, as write() itself may do. With room 5 and
        // 1000 bytes, the first call passes on 5 and the next one fails.
        const std::size_t n = std::min(size, room_);
        room_ -= n;
        return TVQAtomicFile::WriteSome(fd, data, n);
    }

private:
    std::size_t room_;
};

TEST(TVQAtomicFileTest, CreatesANewFileWithTheUsualPermissions) {
    TempFolder folder("atomic-new");
    const std::string path = folder.File("new.vqx");
    // The mode of a new file depends on the process umask, so it is fixed here: 0666 without 022
    // gives the 0644 expected below.
    const mode_t previous = umask(022);
    TVQAtomicFile file(path);
    const bool written = file.Write("contents\r\n");
    // Restored before the assertion, because a failed ASSERT returns at once and would leave the
    // changed umask to later tests.
    umask(previous);
    ASSERT_TRUE(written) << file.ErrorText();
    EXPECT_EQ(ReadFile(path), "contents\r\n");
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("new.vqx"));
}

TEST(TVQAtomicFileTest, ReplacesTheContentsAndKeepsThePermissions) {
    TempFolder folder("atomic-replace");
    const std::string path = folder.File("plant.vqx");
    WriteFile(path, "old contents that are longer than the new ones");
    // 0640 differs from the 0644 a new file gets under umask 022, so the mode check below can tell
    // kept permissions from default ones.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    TVQAtomicFile file(path);
    ASSERT_TRUE(file.Write("new")) << file.ErrorText();
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("plant.vqx"));
}

TEST(TVQAtomicFileTest, WritesThroughSymbolicLinks) {
    TempFolder folder("atomic-link");
    fs::create_directories(folder.Path() / "real");
    const std::string target = folder.File("real/plant.vqx");
    WriteFile(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    // A relative link to a relative link.
    fs::create_symlink("real/plant.vqx", folder.Path() / "inner.vqx");
    // A relative link is resolved from the folder that holds it. The chain runs outer.vqx,
    // inner.vqx, real/plant.vqx, and both links must still be links after the write.
    fs::create_symlink("inner.vqx", folder.Path() / "outer.vqx");

    TVQAtomicFile file(folder.File("outer.vqx"));
    ASSERT_TRUE(file.Write("new")) << file.ErrorText();
    EXPECT_EQ(file.TargetPath(), folder.File("real/plant.vqx"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "outer.vqx"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "inner.vqx"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
    // Nothing but the target may remain in the folder where the replacement took place.
    EXPECT_THAT(Entries(folder.Path() / "real"), ::testing::ElementsAre("plant.vqx"));

    // A dangling link gets its target created.
    fs::create_symlink("real/later.vqx", folder.Path() / "dangling.vqx");
    // Following the link ends at a name that does not exist yet, which counts as a new file and
    // not as an error.
    TVQAtomicFile later(folder.File("dangling.vqx"));
    ASSERT_TRUE(later.Write("first"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.vqx"));
    EXPECT_EQ(ReadFile(folder.File("real/later.vqx")), "first");
}

TEST(TVQAtomicFileTest, LinkLoopIsReported) {
    TempFolder folder("atomic-loop");
    // Each link points to the other, so following them never reaches a file and Write has to give
    // up with an error.
    fs::create_symlink("b", folder.Path() / "a");
    fs::create_symlink("a", folder.Path() / "b");
    TVQAtomicFile file(folder.File("a"));
    EXPECT_FALSE(file.Write("x"));
    EXPECT_THAT(file.ErrorText(), ::testing::HasSubstr("Unable to follow"));
}

TEST(TVQAtomicFileTest, FullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    TempFolder folder("atomic-full");
    const std::string path = folder.File("plant.vqx");
    WriteFile(path, "the old project");
    // Room 0 fails on the first write; room 5 fails after part of the data has already gone to
    // disk.
    for (const std::size_t room : {std::size_t{0}, std::size_t{5}}) {
        FullDiskFile file(path, room);
        EXPECT_FALSE(file.Write(std::string(1000, 'x')));
        // The message names the path the caller gave, not the temporary file that was being
        // written.
        EXPECT_EQ(file.ErrorText(), "Unable to write " + path + ": No space left on device");
        EXPECT_EQ(ReadFile(path), "the old project");
        EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("plant.vqx"));
    }
}

TEST(TVQAtomicFileTest, FailuresToCreateOrReplaceAreReported) {
    TempFolder folder("atomic-fail");
    // The folder does not exist.
    TVQAtomicFile missing(folder.File("nowhere/plant.vqx"));
    EXPECT_FALSE(missing.Write("x"));
    EXPECT_THAT(missing.ErrorText(), ::testing::StartsWith("Unable to create a file in "));

    // The target is a folder with something in it: the rename fails, nothing is left over.
    fs::create_directories(folder.Path() / "taken" / "inside");
    // A file cannot be renamed over a directory, so this failure comes at the last step, when the
    // temporary file already exists and has to be removed again.
    TVQAtomicFile taken(folder.File("taken"));
    EXPECT_FALSE(taken.Write("x"));
    EXPECT_THAT(taken.ErrorText(), ::testing::StartsWith("Unable to replace " + folder.File("taken")));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken" / "inside"));
    EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("taken"));
}

TEST(TVQAtomicFileTest, ReadOnlyFolderLeavesTheOldFileWhole) {
    // Root bypasses the permission checks, so the write would succeed and the expectations below
    // would not hold.
    if (geteuid() == 0) GTEST_SKIP() << "a privileged user writes into read-only folders";
    TempFolder folder("atomic-readonly");
    const std::string path = folder.File("plant.vqx");
    WriteFile(path, "old");
    // Without write permission on the folder no file can be created in it, although plant.vqx
    // itself stays writable. The write must fail rather than fall back to overwriting the old file
    // in place.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    TVQAtomicFile file(path);
    EXPECT_FALSE(file.Write("new"));
    EXPECT_EQ(ReadFile(path), "old");
    // Entries can only be removed from a writable folder; the TempFolder destructor adds the
    // owner's permissions as well.
    chmod(folder.Path().c_str(), 0755);
}

}  // namespace
}  // namespace vq
