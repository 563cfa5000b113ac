/*
 * Write runs the whole replacement: it resolves the target, creates a temporary file beside it,
 * writes, copies the permissions, flushes, closes and renames. The order matters, because the
 * contents must be on disk before the rename makes them visible under the target's name. Each
 * failing step records its reason through Fail and returns false, and Write then unlinks the
 * temporary file if one was created. The target path found in the first step is used by all later
 * ones.
 */
#include "TVQAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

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

// The process id separates running processes, the random seed separates runs that reuse an id, and
// the counter separates calls within one process, even from several threads.
std::string UniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return std::to_string(getpid()) + "-" + std::to_string(seed) + "-" + std::to_string(counter++);
}

}  // namespace

TVQAtomicFile::TVQAtomicFile(std::string path) : path_(std::move(path)) {}

bool TVQAtomicFile::Write(const std::string& contents) {
    error_.clear();
    if (!ResolveTarget()) return false;
    std::string tempPath;
    int fd = -1;
    if (!CreateTemporary(tempPath, fd)) return false;
    const bool written = WriteAll(fd, contents) && KeepPermissions(fd) &&
                         (fsync(fd) == 0 || Fail("Unable to flush " + tempPath, errno));
    // The descriptor is closed even after a failed write. A close error also counts as failure,
    // since some file systems report a lost write only then.
    const bool closed = close(fd) == 0 || (written && Fail("Unable to close " + tempPath, errno));
    if (!written || !closed) {
        unlink(tempPath.c_str());
        return false;
    }
    // On one file system rename swaps the name in a single step, so a reader opening the target
    // finds either the old contents or the new.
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
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0) {
            // A missing file is no error here: a dangling link resolves to the name it points at,
            // and the file is created there.
            if (errno != ENOENT) return Fail("Unable to open " + current, errno);
            target_ = current;  // a new file
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            target_ = current;
            return true;
        }
        // The extra byte makes truncation detectable: a completely filled buffer means the link
        // may be longer than lstat reported. Some file systems report size 0 for links, hence the
        // 255 fallback.
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t n = readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0) return Fail("Unable to follow " + current, errno);
        if (static_cast<std::size_t>(n) >= buffer.size())
            return Fail("Unable to follow " + current, ENAMETOOLONG);
        // readlink adds no terminating null, so the returned count sets the string's length.
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        // A relative link counts from the folder holding the link, not the working directory: /a/b
        // pointing to c becomes /a/c.
        current = !link.empty() && link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    return Fail("Unable to follow " + path_, ELOOP);
}

bool TVQAtomicFile::CreateTemporary(std::string& tempPath, int& fd) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const std::string stem = Folder() + "/." + NameOf(target_) + ".tmp-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + UniqueSuffix();
        // O_EXCL refuses a name that already exists, so another writer's file is never opened.
        // Only that case is retried with a new suffix.
        fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

bool TVQAtomicFile::KeepPermissions(int fd) {
    struct stat info {};
    if (stat(target_.c_str(), &info) != 0) return true;  // a new file keeps the umask's mode
    // Only a privileged user may hand the file to another owner; otherwise the new file
    // stays ours, as with any editor that saves by rename. The owner goes first because a
    // change of owner clears the set-id bits.
    const int handedOver = fchown(fd, info.st_uid, info.st_gid);
    (void)handedOver;
    if (fchmod(fd, info.st_mode & 07777) != 0)
        return Fail("Unable to set the permissions of " + target_, errno);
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
    // The first reason is kept, so a later failure during the same Write cannot hide the cause.
    if (error_.empty()) error_ = what + ": " + std::generic_category().message(error);
    return false;
}

std::string TVQAtomicFile::Folder() const { return FolderOf(target_); }

}  // namespace vq
