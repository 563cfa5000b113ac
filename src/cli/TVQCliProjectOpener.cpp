#include "TVQCliProjectOpener.h"

#include "TVQCliHost.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "platform/UiHost.h"

namespace vq {

std::unique_ptr<TVQDocument> TVQCliProjectOpener::Open() const {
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
