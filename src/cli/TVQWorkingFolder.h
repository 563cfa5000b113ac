// Makes a folder the current one for a scope and goes back afterwards. Opening a project
// from its own folder lets the relative tag map path it names be found wherever the
// command runs; the command line's own paths are absolute by then.
#pragma once

#include <filesystem>

namespace vq {

class TVQWorkingFolder {
public:
    // Stays where it is when the folder cannot be entered.
    explicit TVQWorkingFolder(const std::filesystem::path& folder);
    ~TVQWorkingFolder();
    TVQWorkingFolder(const TVQWorkingFolder&) = delete;
    TVQWorkingFolder& operator=(const TVQWorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
    bool entered_ = false;
};

}  // namespace vq
