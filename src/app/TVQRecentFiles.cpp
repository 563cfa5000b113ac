/*
 * Keeps the recent files list by value: each change takes a list and returns the new one.
 */
#include "TVQRecentFiles.h"

#include <algorithm>

namespace vq {

std::vector<std::string> TVQRecentFiles::Add(std::vector<std::string> files, const std::string& path) {
    // Removing path first keeps it from appearing twice: reopening c in a, b, c gives c, a, b.
    files = Remove(std::move(files), path);
    files.insert(files.begin(), path);
    if (files.size() > kCount) files.resize(kCount);
    return files;
}

std::vector<std::string> TVQRecentFiles::Remove(std::vector<std::string> files, const std::string& path) {
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    return files;
}

std::string TVQRecentFiles::Caption(std::size_t n, const std::string& path) {
    return "&" + std::to_string(n + 1) + " " + path;
}

}  // namespace vq
