// The console host of vqscribon-cli: file windows the command line has already answered
// (the backup copy, the tag map) take their preset path; everything else is the
// console's.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/ConsoleHost.h"

namespace vq {

class TVQCliHost : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;

    // The answer to every file window of this kind (save or open, and its filter).
    void PresetFile(bool save, const std::string& filter, const std::string& path);

    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

private:
    std::mutex mutex_;
    std::map<std::pair<bool, std::string>, std::string> files_;
};

}  // namespace vq
