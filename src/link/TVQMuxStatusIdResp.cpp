#include "TVQMuxStatusIdResp.h"

#include <cstdio>

#include "TVQByteOrder.h"

namespace vq {

std::uint32_t TVQMuxStatusIdResp::MemoryBytes() const { return byteorder::LE32(Bytes() + 14); }

std::string TVQMuxStatusIdResp::RevisionText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%c.%d", RevisionLetter(), RevisionNumber());
    return text;
}

std::string TVQMuxStatusIdResp::MemoryText() const {
    // Unsigned, so that a size beyond 2 GB does not show as a negative number.
    char text[32];
    std::snprintf(text, sizeof text, "%4u Bytes", static_cast<unsigned>(MemoryBytes()));
    return text;
}

std::string TVQMuxStatusIdResp::DriverRevisionText() const {
    char text[4];
    std::snprintf(text, sizeof text, "%c", DriverRevision());
    return text;
}

}  // namespace vq
