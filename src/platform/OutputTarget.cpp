/*
 * Judges a target by its file type and admits only regular files. The check by name and the check
 * on an open descriptor share one wording of refusals.
 */
#include "OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

std::string OutputTarget::RefusalFor(mode_t mode) {
    const char* kind = nullptr;
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) {
        kind = "a folder";
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        kind = "a device";
    } else if (S_ISFIFO(mode)) {
        kind = "a FIFO";
    } else if (S_ISSOCK(mode)) {
        kind = "a socket";
    } else {
        return "it is not a regular file";
    }
    return std::string("it is ") + kind + ", not a regular file";
}

std::string OutputTarget::Refusal(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::string();
    return RefusalFor(info.st_mode);
}

int OutputTarget::OpenEmptied(const std::string& path, mode_t mode, std::string& refusal) {
    refusal.clear();
    // No O_TRUNC here: the type is known only after fstat. O_NONBLOCK makes a FIFO without a
    // reader fail at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0) refusal = RefusalFor(info.st_mode);
    // Emptying comes after the type check; F_SETFL then drops O_NONBLOCK, so the caller's writes
    // block normally.
    if (!refusal.empty() || ::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, O_WRONLY) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace vq
