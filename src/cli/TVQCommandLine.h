// Turns the program's arguments into TVQCliOptions: global options first, then one
// command with its own arguments and options.
#pragma once

#include <string>

#include "TVQCliOptions.h"

namespace vq {

class TVQCommandLine {
public:
    static constexpr int kContinue = -1;

    // Fills options; kContinue to run the command, otherwise the exit code (0 after
    // --help, 2 for a usage error) with what to print in output.
    static int Parse(int argc, const char* const* argv, TVQCliOptions& options, std::string& output);

    // Every file the options name made absolute: a path a project keeps (the tag map of
    // change-plc) must name the same file when the project is read from elsewhere. Port
    // names stay as they are.
    static void MakePathsAbsolute(TVQCliOptions& options);

    // "MFG:MODEL", both 0-255.
    static bool ParsePlcIds(const std::string& text, std::uint8_t& manufacturer, std::uint8_t& model);
};

}  // namespace vq
