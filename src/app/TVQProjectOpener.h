// Opens a project file as the program opens a document, and, for work with the PLC's
// addresses or a device, binds its driver module the way the project window does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TVQAddressCheck.h"

namespace vq {

class TVQDocument;
class TVQPlcLookup;
class TVQProject;

class TVQProjectOpener {
public:
    static constexpr const char* kEmptyFileText = "the file is empty";

    explicit TVQProjectOpener(TVQPlcLookup& lookup) : lookup_(lookup) {}

    // The Think & Do tag map to read instead of the one a project names (empty: its own).
    void SetTagMapFile(std::string path) { tagMapFile_ = std::move(path); }

    // The document of the file (a relative tag map path is found beside it); null when it
    // did not open (its messages shown).
    std::unique_ptr<TVQDocument> Open(const std::string& path);

    // Binds the project's driver module, takes the encoded address length from it and
    // checks every address again (the encoded forms are not in the file). False when no
    // module could be bound; rejected lists the refused addresses.
    static bool PrepareForWork(TVQProject& project,
                               std::vector<TVQAddressCheck::Rejected>* rejected = nullptr);

private:
    TVQPlcLookup& lookup_;
    std::string tagMapFile_;
};

}  // namespace vq
