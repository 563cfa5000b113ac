#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "SerialOpenReason.h"

namespace vq {

FileLock::~FileLock() { Release(); }

bool FileLock::Acquire(const std::string& path) {
    Release();
    holder_.clear();
    errorText_.clear();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Read access is enough for flock, so a lock file another user made still works.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    const int createError = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that is not there could not be made: that is the reason, not its absence.
        errorText_ = path + ": " + std::strerror(errno == ENOENT ? createError : errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        holder_ = SerialOpenReason::LockHolder(path);
        ::close(fd);
        if (error != EWOULDBLOCK) errorText_ = path + ": " + std::strerror(error);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vq
