/*
 * Stamps a file through stat, which follows symbolic links, so a link is stamped as its target;
 * any failure gives the default stamp.
 */
#include "TVQFileStamp.h"

#include <sys/stat.h>

namespace vq {

TVQFileStamp TVQFileStamp::Of(const std::string& path) {
    struct stat info {};
    TVQFileStamp stamp;
    if (stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace vq
