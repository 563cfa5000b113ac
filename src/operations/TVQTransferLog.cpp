/*
 * Ties the link's byte trace to a scope, so early returns and exceptions close it too.
 */
#include "TVQTransferLog.h"

#include "link/TVQXComm.h"

namespace vq {

TVQTransferLog::TVQTransferLog(const std::string& path, bool writeVersion, const std::string& versionText) {
    TVQXComm::OpenCommTrace(path);
    if (writeVersion) TVQXComm::CommTraceNote(kVersionNote + versionText);
}

TVQTransferLog::~TVQTransferLog() { TVQXComm::CloseCommTrace(); }

}  // namespace vq
