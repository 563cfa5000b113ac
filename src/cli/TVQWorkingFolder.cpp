/*
 * Switches the process's current folder for the lifetime of an object; as this affects all
 * threads, nested objects must end in reverse order.
 */
#include "TVQWorkingFolder.h"

#include <system_error>

namespace vq {

TVQWorkingFolder::TVQWorkingFolder(const std::filesystem::path& folder) {
    std::error_code error;
    previous_ = std::filesystem::current_path(error);
    // Without a known folder to return to, it doesn't move at all.
    if (error || folder.empty()) return;
    std::filesystem::current_path(folder, error);
    entered_ = !error;
}

TVQWorkingFolder::~TVQWorkingFolder() {
    if (!entered_) return;
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace vq
