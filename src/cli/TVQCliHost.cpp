#include "TVQCliHost.h"

#include "TVQProgressBar.h"
#include "model/TVQProjectReader.h"

namespace vq {

void TVQCliHost::PresetFile(bool save, const std::string& filter, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[{save, filter}] = path;
}

void TVQCliHost::SetProgressBar(TVQProgressBar* bar) {
    std::lock_guard<std::mutex> lock(mutex_);
    bar_ = bar;
}

std::unique_lock<std::recursive_mutex> TVQCliHost::HoldTerminal() {
    TVQProgressBar* bar = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bar = bar_;
    }
    return bar != nullptr ? bar->Interrupt() : std::unique_lock<std::recursive_mutex>();
}

bool TVQCliHost::BackupFailed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return backupFailed_;
}

int TVQCliHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    {
        // Under the backup's caption only the question asks; any other box is its failure.
        std::lock_guard<std::mutex> lock(mutex_);
        if (caption == TVQProjectReader::kBackupCaption && (flags & MB_TYPEMASK) == MB_OK)
            backupFailed_ = true;
    }
    const auto hold = HoldTerminal();
    return ConsoleHost::MessageBox(text, caption, flags);
}

int TVQCliHost::RunForm(FormDialog& form) {
    const auto hold = HoldTerminal();
    return ConsoleHost::RunForm(form);
}

bool TVQCliHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto preset = files_.find({request.save, request.filter});
        if (preset != files_.end()) {
            path = preset->second;
            return true;
        }
    }
    const auto hold = HoldTerminal();
    return ConsoleHost::ChooseFile(request, path);
}

}  // namespace vq
