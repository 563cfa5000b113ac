// Replaces a file's contents as one step: the new contents go to a temporary file in the
// target's folder, are flushed to the disk, take the old file's permissions and are
// renamed over the target. A failure at any step leaves the old file whole and removes
// the temporary file. A symbolic link is followed and its target is replaced, so the
// link stays a link. Only a regular file is replaced: a device node, FIFO, socket or
// folder at the path is refused. The temporary file is never open to more users than
// the target: it is created 0600 (or stricter, as the target), handed to the target's
// owner before its first byte, and gets the target's mode only when it is whole.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstddef>
#include <string>

namespace vq {

class TVQAtomicFile {
public:
    explicit TVQAtomicFile(std::string path);
    virtual ~TVQAtomicFile() = default;
    TVQAtomicFile(const TVQAtomicFile&) = delete;
    TVQAtomicFile& operator=(const TVQAtomicFile&) = delete;

    // Writes contents as the file's new contents; false with ErrorText() on failure.
    bool Write(const std::string& contents);
    // Whether the path leads to something Write may replace (a regular file or none),
    // for a caller that would first spend long on the contents; false with ErrorText().
    bool CanReplace();

    const std::string& Path() const { return path_; }
    // The file actually replaced (the path with its symbolic links followed).
    const std::string& TargetPath() const { return target_; }
    // What went wrong, with the path and the system's reason.
    const std::string& ErrorText() const { return error_; }

protected:
    // One write(2) of the contents; a test overrides it to simulate a full disk.
    virtual ssize_t WriteSome(int fd, const char* data, std::size_t size);

private:
    bool ResolveTarget();
    bool CreateTemporary(std::string& tempPath, int& fd);
    void HandOver(int fd) const;
    bool WriteAll(int fd, const std::string& contents);
    bool KeepPermissions(int fd);
    bool SyncFolder();
    bool Fail(const std::string& what, int error);
    bool Fail(const std::string& what, const std::string& reason);
    std::string Folder() const;

    std::string path_;
    std::string target_;
    std::string error_;
    // The file replaced, when there is one: its owner and mode go to the new file.
    bool replaces_ = false;
    struct stat old_ {};
};

}  // namespace vq
