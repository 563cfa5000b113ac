// The maker's version module, read once at start: its text goes into the transfer logs.
#pragma once

#include <string>

namespace vq {

class TVQVersionModule {
public:
    static constexpr const char* kFileName = "Relvox.dll";
    static constexpr const char* kExportName = "GetApplicationVersion";
    static constexpr const char* kLoadErrorText = "Error in loading Version Information. ";

    // Loads the module from the installation folder and keeps it loaded; the version text
    // is what its export returns. A module that does not load shows kLoadErrorText; one
    // without the export gives an empty text silently.
    static void Load(const std::string& installDir);
    // The text read by Load; empty before it or when there was none.
    static const std::string& Text();
};

}  // namespace vq
