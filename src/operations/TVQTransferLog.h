// The transfer log a panel command keeps while its operation runs: the link's byte trace,
// created anew, opened before the operation and closed when the command returns.
#pragma once

#include <string>

namespace vq {

class TVQTransferLog {
public:
    static constexpr const char* kWriteLog = "Write.txt";
    static constexpr const char* kReadLog = "Read.txt";
    static constexpr const char* kVersionNote = "Program version: ";

    // Opens the trace at path (in the current folder for a plain name). With
    // writeVersion, the first note is the program version.
    TVQTransferLog(const std::string& path, bool writeVersion, const std::string& versionText);
    ~TVQTransferLog();
    TVQTransferLog(const TVQTransferLog&) = delete;
    TVQTransferLog& operator=(const TVQTransferLog&) = delete;
};

}  // namespace vq
