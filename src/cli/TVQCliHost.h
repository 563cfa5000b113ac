// The console host of vqscribon-cli: file windows the command line has already answered
// (the backup copy, the tag map) take their preset path; everything else is the
// console's. While a progress line is on the terminal, every box, form and prompt first
// takes it away. It remembers what the command needs to know afterwards: whether the
// backup copy of a previous-format file could not be written.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/ConsoleHost.h"

namespace vq {

class TVQProgressBar;

class TVQCliHost : public ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;

    // The answer to every file window of this kind (save or open, and its filter).
    void PresetFile(bool save, const std::string& filter, const std::string& path);
    // The progress line to take away before any output (none: nullptr).
    void SetProgressBar(TVQProgressBar* bar);

    // Whether the backup copy of a previous-format file could not be written.
    bool BackupFailed() const;

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;

private:
    std::unique_lock<std::recursive_mutex> HoldTerminal();

    mutable std::mutex mutex_;
    std::map<std::pair<bool, std::string>, std::string> files_;
    TVQProgressBar* bar_ = nullptr;
    bool backupFailed_ = false;
};

}  // namespace vq
