/*
 * Derives the model code from the identification bytes and formats the revision and memory values
 * as text.
 */
#include "TVQStatusIdResp.h"

#include <cstdio>

namespace vq {

int TVQStatusIdResp::ModelCode() const {
    // The family byte is compared as a character, the bytes after it as plain numbers.
    if (At(5) == '7') return 5;
    if (At(5) != '3') return 0;
    switch (At(6)) {
        case 0:
            if (At(7) == 11) return 3;
            // Bytes '3', 0, 8, 3 give model 2; any other value in the last place gives 1.
            if (At(7) == 8) return At(8) == 3 ? 2 : 1;
            return 4;
        case 1:
            return 4;
        case 3:
            return 2;
        default:
            return 5;
    }
}

std::string TVQStatusIdResp::RevisionText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%c.%d", RevisionLetter(), RevisionNumber());
    return text;
}

std::string TVQStatusIdResp::MemoryText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%4d KB", MemoryKB());
    return text;
}

std::string TVQStatusIdResp::DriverRevisionText() const {
    char text[4];
    std::snprintf(text, sizeof text, "%c", DriverRevision());
    return text;
}

}  // namespace vq
