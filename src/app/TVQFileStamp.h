// What a file on disk was when the program last read or wrote it: which file the path
// named, its size and its modification time. A stamp taken later that differs means that
// something else changed, replaced or removed the file meanwhile.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace vq {

struct TVQFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    // The file at path now (a missing one: exists false).
    static TVQFileStamp Of(const std::string& path);

    bool operator==(const TVQFileStamp&) const = default;
};

}  // namespace vq
