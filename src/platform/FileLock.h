// An exclusive lock one run holds for as long as it needs a thing no other run may share
// (the built-in simulator's memory): an flock on a lock file, which the system releases
// when the run ends however it ends, and which holds against root as well.
#pragma once

#include <string>

namespace vq {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on path (created when missing, its folder too); false when another
    // holder has it (Holder() then says who) or the file cannot be had (ErrorText()).
    bool Acquire(const std::string& path);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

    // Who held the lock when Acquire failed: "PID (NAME)", empty when unknown.
    const std::string& Holder() const { return holder_; }
    // Why the lock file could not be opened; empty when it could.
    const std::string& ErrorText() const { return errorText_; }

private:
    int fd_ = -1;
    std::string holder_;
    std::string errorText_;
};

}  // namespace vq
