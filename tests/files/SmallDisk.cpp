/*
 * Makes a size-limited tmpfs and can use up its space down to a chosen remainder. The constructor
 * runs the mount steps in order and stops at the first that fails, keeping its reason in error_;
 * the destructor unmounts only after full success. FillLeaving works on a filler path that the
 * caller must place on this disk.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace vq::test {

SmallDisk::SmallDisk(std::string mountPoint, std::size_t bytes, std::size_t inodes)
    : mountPoint_(std::move(mountPoint)) {
    mounted_ = Mount(bytes, inodes);
}

SmallDisk::~SmallDisk() {
    // A lazy unmount succeeds even while something on the disk is still open, where a plain one
    // would fail as busy.
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

bool SmallDisk::Mount(std::size_t bytes, std::size_t inodes) {
    // The process stays in the new namespace afterwards, and programs it starts inherit it and see
    // the tmpfs.
    if (::unshare(CLONE_NEWNS) != 0) {
        error_ = std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        return false;
    }
    // Mounts made here must not travel back to the namespace we came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        error_ = std::string("making mounts private: ") + std::strerror(errno);
        return false;
    }
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (inodes != 0) options += ",nr_inodes=" + std::to_string(inodes);
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        error_ = "mounting a tmpfs on " + mountPoint_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool SmallDisk::FillLeaving(const std::string& filler, std::size_t room) const {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'x');
    off_t size = 0;
    int error = 0;
    while (error == 0) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n > 0) {
            size += n;
        } else {
            error = n < 0 ? errno : ENOSPC;
        }
    }
    const bool full = error == ENOSPC;
    // With 1044480 bytes written and a room of 100000, the filler is cut to 944480.
    const off_t keep = size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0;
    const bool shrunk = ::ftruncate(fd, keep) == 0;
    ::close(fd);
    return full && shrunk;
}

}  // namespace vq::test
