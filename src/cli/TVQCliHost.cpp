#include "TVQCliHost.h"

namespace vq {

void TVQCliHost::PresetFile(bool save, const std::string& filter, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_[{save, filter}] = path;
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
    return ConsoleHost::ChooseFile(request, path);
}

}  // namespace vq
