// The files one command line names and what the command does with each. Two names for one
// file are refused when the command would write one over the other: a trace, a log, a
// printout or a backup copy must never land on the project, its tag map, a firmware
// image or the simulator's memory.
#pragma once

#include <string>
#include <vector>

#include "TVQCliOptions.h"

namespace vq {

class TVQCommandFiles {
public:
    struct File {
        std::string name;  // as the usage names it: "PROJECT", "--trace", ...
        std::string what;  // what the command keeps there: "the project", "the trace", ...
        std::string path;
        bool written = false;
    };

    // Every file the options name, options first, then the command's own argument.
    static std::vector<File> Files(const TVQCliOptions& options);

    // Empty when the files can be used together; otherwise why not, naming both.
    static std::string Conflict(const TVQCliOptions& options);

    // The tag map a project file names, found as the reader finds it (a relative path in
    // the project file's folder); empty when it names none or is no project file.
    static std::string NamedTagMap(const std::string& project);

    // Why no file can be written at path (its folder is missing, it is a folder, it is
    // closed to this user); empty when one can. Nothing is created.
    static std::string Unwritable(const std::string& path);

    // Whether two paths name one file: the same device and inode, or, while either does
    // not exist, the same canonical path.
    static bool SameFile(const std::string& a, const std::string& b);
};

}  // namespace vq
