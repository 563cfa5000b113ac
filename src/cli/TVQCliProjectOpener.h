// Opens the project file of a command as the program opens a document, the way the command
// line needs it: --tag-map names the Think & Do tag map to read, and a backup copy of a previous-format
// file that was asked for and could not be made stops the command before anything is
// written.
#pragma once

#include <memory>
#include <string>

#include "TVQCliOptions.h"

namespace vq {

class TVQCliHost;
class TVQDocument;
class TVQPlcLookup;

class TVQCliProjectOpener {
public:
    static constexpr const char* kBackupNotMadeText =
        "vqscribon-cli: the backup copy was not made; nothing is written.";

    // host: where the backup's failure is seen (none: not looked at).
    TVQCliProjectOpener(const TVQCliOptions& options, TVQPlcLookup& lookup, const TVQCliHost* host)
        : options_(options), lookup_(lookup), host_(host) {}

    // The document of the command's project file; null when it cannot be used (said why).
    std::unique_ptr<TVQDocument> Open() const;

private:
    const TVQCliOptions& options_;
    TVQPlcLookup& lookup_;
    const TVQCliHost* host_;
};

}  // namespace vq
