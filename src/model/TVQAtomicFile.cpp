#include "TVQAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/OutputTarget.h"

namespace vq {

namespace {

// Links followed before the path is taken as a loop.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process's file creation mask, read without changing it (umask(2) can only set it,
// and setting it races with other threads creating files).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;
}

// The process id separates running processes, the random seed separates runs that reuse an id, and
// the counter separates calls within one process, even from several threads.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(getpid()) + "-" + std::to_string(seed) + "-" + std::to_string(counter++);
}

}  // namespace

TVQAtomicFile::TVQAtomicFile(std::string path) : path_(std::move(path)) {}

bool TVQAtomicFile::CanReplace() {
    error_.clear();
    if (path_.empty()) return Fail("Unable to write a file", "its name is empty");
    return ResolveTarget();
}

bool TVQAtomicFile::Write(const std::string& contents) {
    if (!CanReplace()) return false;
    std::string tempPath;
    int fd = -1;
    if (!CreateTemporary(tempPath, fd)) return false;
    HandOver(fd);
    const bool written = WriteAll(fd, contents) && KeepPermissions(fd) &&
                         (fsync(fd) == 0 || Fail("Unable to flush " + tempPath, errno));
    const bool closed = close(fd) == 0 || (written && Fail("Unable to close " + tempPath, errno));
    if (!written || !closed) {
        unlink(tempPath.c_str());
        return false;
    }
    if (rename(tempPath.c_str(), target_.c_str()) != 0) {
        Fail("Unable to replace " + target_, errno);
        unlink(tempPath.c_str());
        return false;
    }
    SyncFolder();
    return true;
}

ssize_t TVQAtomicFile::WriteSome(int fd, const char* data, std::size_t size) { return write(fd, data, size); }

bool TVQAtomicFile::ResolveTarget() {
    std::string current = path_;
    replaces_ = false;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return Fail("Unable to open " + current, errno);
            target_ = current;  // a new file
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            target_ = current;
            const std::string refusal = OutputTarget::RefusalFor(info.st_mode);
            if (!refusal.empty()) return Fail("Unable to replace " + current, refusal);
            replaces_ = true;
            old_ = info;
            return true;
        }
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) return Fail("Unable to follow " + current, errno);
        if (static_cast<std::size_t>(n) >= buffer.size())
            return Fail("Unable to follow " + current, ENAMETOOLONG);
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    return Fail("Unable to follow " + path_, ELOOP);
}

bool TVQAtomicFile::CreateTemporary(std::string& tempPath, int& fd) {
    const std::string stem = Folder() + "/." + NameOf(target_) + ".tmp-";
    // Private from the start: no other user may read what is being written, nor more
    // users than may read the target.
    const mode_t mode = replaces_ ? (old_.st_mode & 0600) : 0600;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + UniqueSuffix();
        fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return true;
        if (errno != EEXIST) break;
    }
    return Fail("Unable to create a file in " + Folder(), errno);
}

bool TVQAtomicFile::WriteAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = WriteSome(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail("Unable to write " + target_, errno);
        }
        // A write that accepts nothing would repeat this loop forever, so it is reported as a full
        // disk.
        if (n == 0) return Fail("Unable to write " + target_, ENOSPC);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void TVQAtomicFile::HandOver(int fd) const {
    if (!replaces_) return;
    // Only a privileged user may hand the file to another owner; otherwise the new file
    // stays ours (in the old file's group when we belong to it), as with any editor that
    // saves by rename. This comes before the first byte, so that a file cut short by a
    // kill is the owner's, not ours.
    if (fchown(fd, old_.st_uid, old_.st_gid) == 0) return;
    const int grouped = fchown(fd, static_cast<uid_t>(-1), old_.st_gid);
    (void)grouped;
}

bool TVQAtomicFile::KeepPermissions(int fd) {
    // The whole file gets the old one's mode, or a new file the umask's; after the change
    // of owner, which clears the set-id bits.
    const mode_t mode = replaces_ ? (old_.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (fchmod(fd, mode) != 0) return Fail("Unable to set the permissions of " + target_, errno);
    return true;
}

bool TVQAtomicFile::SyncFolder() {
    // The rename is done; a folder that cannot be flushed does not undo it.
    const int dir = open(Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced;
}

bool TVQAtomicFile::Fail(const std::string& what, int error) {
    return Fail(what, std::generic_category().message(error));
}

bool TVQAtomicFile::Fail(const std::string& what, const std::string& reason) {
    if (error_.empty()) error_ = what + ": " + reason;
    return false;
}

std::string TVQAtomicFile::Folder() const { return FolderOf(target_); }

}  // namespace vq
