#include "TVQCliProjectOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "TVQCliHost.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "model/TVQProjectReader.h"
#include "platform/UiHost.h"

namespace vq {

std::string TVQCliProjectOpener::Unreadable(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (status.st_size == 0) return kEmptyFileText;
    return std::string();
}

std::unique_ptr<TVQDocument> TVQCliProjectOpener::Open() const {
    // The document would only say that the file is invalid; the command line says why.
    if (const std::string reason = Unreadable(options_.file); !reason.empty()) {
        MessageBox(std::string(TVQProjectReader::kInvalidFileText) + "\n" + options_.file + ": " + reason,
                   "Error", MB_ICONSTOP);
        return nullptr;
    }
    TVQProjectOpener opener(lookup_);
    opener.SetTagMapFile(options_.tagMap);
    std::unique_ptr<TVQDocument> document = opener.Open(options_.file);
    if (document == nullptr) return nullptr;
    // The old file may be the only copy of the previous format: once it is saved again, it
    // is gone.
    if (host_ != nullptr && host_->BackupFailed()) {
        MessageBox(kBackupNotMadeText, "", MB_ICONSTOP);
        return nullptr;
    }
    return document;
}

}  // namespace vq
