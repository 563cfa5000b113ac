// The recent project files of the File menu: most recent first, four at most, each file
// once.
#pragma once

#include <string>
#include <vector>

namespace vq {

class TVQRecentFiles {
public:
    static constexpr std::size_t kCount = 4;

    // The list after path was opened or saved.
    static std::vector<std::string> Add(std::vector<std::string> files, const std::string& path);
    // The list without a file that no longer opens.
    static std::vector<std::string> Remove(std::vector<std::string> files, const std::string& path);
    // The menu caption of entry n (0-based): "&1 " and the file's path.
    static std::string Caption(std::size_t n, const std::string& path);
};

}  // namespace vq
