// Saving by replacement: the old file survives any failure, keeps its permissions, and a
// symbolic link is written through; nothing that is not a regular file is replaced, and
// the temporary file is private and the target owner's before its first byte.
#include "model/TVQAtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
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

// Drives TVQAtomicFile against a real temporary folder and judges it by what the file system shows
// afterwards: contents, mode bits, owner, kind of node and the names left in the folder. Two
// subclasses override WriteSome, one to run out of room and one to look at the open descriptor,
// and both hand the bytes on to the base class. Each test works in a TempFolder of its own, so a
// temporary file left behind shows as an extra name in Entries. Where the umask matters it is set
// around Write and restored before an assertion can return.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order; sorted, two listings can be compared
    // whole.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask keeps the permission, set-id and sticky bits and drops the file type: 0100640 gives
    // 0640.
    return info.st_mode & 07777;
}

// A disk that fills up after some bytes.
class FullDiskFile : public TVQAtomicFile {
public:
    FullDiskFile(std::string path, std::size_t room) : TVQAtomicFile(std::move(path)), room_(room) {}

protected:
    // room_ counts down over all calls, not per call. With room 5 and 1000 bytes the first call is
    // a short write of 5 and the next one fails with ENOSPC, so the writer has to cope both with a
    // partial write and with the error after it.
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override {
        if (room_ == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t n = std::min(size, room_);
        room_ -= n;
        return TVQAtomicFile::WriteSome(fd, data, n);
    }

private:
    std::size_t room_;
};

// What the temporary file was when the first byte went into it.
class WatchedFile : public TVQAtomicFile {
public:
    using TVQAtomicFile::TVQAtomicFile;
    // Holds the descriptor's state only once seen is true.
    struct stat first {};
    bool seen = false;

protected:
    ssize_t WriteSome(int fd, const char* data, std::size_t size) override {
        // Only the first successful fstat counts; later calls must not overwrite it, since the
        // mode or owner may have changed by then.
        if (!seen) seen = fstat(fd, &first) == 0;
        return TVQAtomicFile::WriteSome(fd, data, size);
    }
};

struct PrivacyCase {
    const char* name;
    int targetMode;  // -1: no file there yet
    mode_t whileWritten;
    mode_t saved;
};

// While it is written the file may have no more than the owner's bits of the old mode: 0644 and
// 0640 both give 0600, 0400 stays 0400 and 0000 stays 0000. The full mode is expected back once
// Write has returned.
TEST(TVQAtomicFileTest, TheTemporaryFileIsPrivateAndTheOwnersBeforeItsFirstByte) {
    const PrivacyCase cases[] = {
        {"shared with all", 0644, 0600, 0644},
        {"group", 0640, 0600, 0640},
        {"read only for its owner", 0400, 0400, 0400},
        {"for no one", 0000, 0000, 0000},
        {"new", -1, 0600, 0644},
    };
    // A privileged user can give the file to someone else: then the owner is checked too.
    const bool asRoot = geteuid() == 0;
    // Any ids other than root's own will do, as chown takes bare numbers: a file left with the
    // writer's ids then fails the check.
    const uid_t owner = asRoot ? 4242 : geteuid();
    const gid_t group = asRoot ? 4343 : getegid();
    for (const PrivacyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("atomic-private");
        const std::string path = folder.File("plant.vqx");
        if (c.targetMode >= 0) {
            WriteFile(path, "old");
            ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.targetMode)), 0);
            if (asRoot) {
                ASSERT_EQ(chown(path.c_str(), owner, group), 0);
            }
        }
        // The umask decides the mode of the new file, 0666 without 022 being 0644. It belongs to
        // the whole process, so it goes back before the ASSERT below can return.
        const mode_t previous = umask(022);
        WatchedFile file(path);
        const bool written = file.Write("local password 1234");
        umask(previous);
        ASSERT_TRUE(written) << file.ErrorText();
        ASSERT_TRUE(file.seen);
        EXPECT_EQ(file.first.st_mode & 07777, c.whileWritten);
        if (c.targetMode >= 0) {
            EXPECT_EQ(file.first.st_uid, owner);
            EXPECT_EQ(file.first.st_gid, group);
        }
        struct stat saved {};
        ASSERT_EQ(stat(path.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_mode & 07777, c.saved);
        if (c.targetMode >= 0) {
            EXPECT_EQ(saved.st_uid, owner);
        }
    }
}

// A Unix socket bound at path; the descriptor stays open while the test runs.
int BindSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the zero from the initialisation as the
    // terminator, which string::copy does not add.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
    return fd;
}

TEST(TVQAtomicFileTest, WhatIsNotARegularFileIsNeverReplaced) {
    TempFolder folder("atomic-nodes");
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // A device of our own making, where the system lets a test make one; else the link
    // below points at the system's /dev/null, which an unprivileged user cannot replace.
    const std::string device = folder.File("null");
    const bool ownDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    fs::create_symlink(ownDevice ? device : std::string("/dev/null"), folder.Path() / "to-null");
    // This must come before any Write: with root's rights and no device of its own, the test would
    // otherwise aim at the system's /dev/null.
    if (!ownDevice && geteuid() == 0) GTEST_SKIP() << "no device node can be made here";
    const std::string socketPath = folder.File("socket");
    const int socketFd = BindSocket(socketPath);
    ASSERT_GE(socketFd, 0);
    fs::create_directories(folder.Path() / "folder");
    // The refusal names what the link leads to, not the link itself.
    const std::string linkedDevice = ownDevice ? device : std::string("/dev/null");

    const std::pair<std::string, std::string> cases[] = {
        {fifo, fifo + ": it is a FIFO, not a regular file"},
        {folder.File("to-null"), linkedDevice + ": it is a device, not a regular file"},
        {socketPath, socketPath + ": it is a socket, not a regular file"},
        {folder.File("folder"), folder.File("folder") + ": it is a folder, not a regular file"},
    };
    // Listed after every node exists, so an equal listing after each refusal means that nothing
    // was removed and no temporary file stayed.
    const std::vector<std::string> before = Entries(folder.Path());
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const fs::file_type kind = fs::status(path).type();
        TVQAtomicFile file(path);
        EXPECT_FALSE(file.Write("x"));
        EXPECT_EQ(file.ErrorText(), "Unable to replace " + reason);
        EXPECT_EQ(fs::status(path).type(), kind);
        EXPECT_EQ(Entries(folder.Path()), before);
    }
    struct stat node {};
    // The device numbers are compared too, since another character device in its place would still
    // pass the check of the kind.
    ASSERT_EQ(stat(linkedDevice.c_str(), &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_EQ(node.st_rdev, makedev(1, 3));
    close(socketFd);

    TVQAtomicFile unnamed("");
    EXPECT_FALSE(unnamed.Write("x"));
    EXPECT_EQ(unnamed.ErrorText(), "Unable to write a file: its name is empty");
}

TEST(TVQAtomicFileTest, CreatesANewFileWithTheUsualPermissions) {
    TempFolder folder("atomic-new");
    const std::string path = folder.File("new.vqx");
    const mode_t previous = umask(022);
    TVQAtomicFile file(path);
    const bool written = file.Write("contents\r\n");
    umask(previous);
    ASSERT_TRUE(written) << file.ErrorText();
    EXPECT_EQ(ReadFile(path), "contents\r\n");
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("new.vqx"));
}

TEST(TVQAtomicFileTest, ReplacesTheContentsAndKeepsThePermissions) {
    TempFolder folder("atomic-replace");
    const std::string path = folder.File("plant.vqx");
    // The longer old text would leave its tail behind if the file were overwritten in place
    // without being cut.
    WriteFile(path, "old contents that are longer than the new ones");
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
    // Each relative target counts from the folder of its own link: outer.vqx leads to inner.vqx,
    // and that to real/plant.vqx, where the new contents must land.
    fs::create_symlink("inner.vqx", folder.Path() / "outer.vqx");

    TVQAtomicFile file(folder.File("outer.vqx"));
    ASSERT_TRUE(file.Write("new")) << file.ErrorText();
    EXPECT_EQ(file.TargetPath(), folder.File("real/plant.vqx"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "outer.vqx"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "inner.vqx"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
    // The temporary file, if one were left, could lie beside the target rather than beside the
    // link, so this folder is listed.
    EXPECT_THAT(Entries(folder.Path() / "real"), ::testing::ElementsAre("plant.vqx"));

    // A dangling link gets its target created.
    fs::create_symlink("real/later.vqx", folder.Path() / "dangling.vqx");
    TVQAtomicFile later(folder.File("dangling.vqx"));
    ASSERT_TRUE(later.Write("first"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.vqx"));
    EXPECT_EQ(ReadFile(folder.File("real/later.vqx")), "first");
}

TEST(TVQAtomicFileTest, LinkLoopIsReported) {
    TempFolder folder("atomic-loop");
    // Following a leads to b and back to a, so the writer has to give up by itself.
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
    // Room 0 fails at the first byte, room 5 after a part has been written; neither may touch the
    // old file.
    for (const std::size_t room : {std::size_t{0}, std::size_t{5}}) {
        FullDiskFile file(path, room);
        EXPECT_FALSE(file.Write(std::string(1000, 'x')));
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
    TVQAtomicFile taken(folder.File("taken"));
    EXPECT_FALSE(taken.Write("x"));
    EXPECT_THAT(taken.ErrorText(), ::testing::StartsWith("Unable to replace " + folder.File("taken")));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken" / "inside"));
    EXPECT_THAT(Entries(folder.Path()), ::testing::ElementsAre("taken"));
}

TEST(TVQAtomicFileTest, ReadOnlyFolderLeavesTheOldFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "a privileged user writes into read-only folders";
    TempFolder folder("atomic-readonly");
    const std::string path = folder.File("plant.vqx");
    WriteFile(path, "old");
    // Without write permission on the folder no new name can be made in it, even though plant.vqx
    // itself could still be written.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    TVQAtomicFile file(path);
    EXPECT_FALSE(file.Write("new"));
    EXPECT_EQ(ReadFile(path), "old");
    // Deleting the folder's entries needs write permission on it again.
    chmod(folder.Path().c_str(), 0755);
}

}  // namespace
}  // namespace vq
