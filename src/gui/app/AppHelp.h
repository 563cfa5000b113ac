// The program's own help: one help file in the installation folder, opened through the
// user-interface host (which says so when the file is not installed).
#pragma once

#include <string>

namespace vq {

class AppHelp {
public:
    static constexpr const char* kFileName = "VQSeries Scribon.hlp";

    static std::string File();
    // Opens the help file's contents.
    static void Show();
};

}  // namespace vq
