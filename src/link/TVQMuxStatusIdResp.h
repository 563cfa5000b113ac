// A multiplexer's identification (a status reply with length byte 24).
#pragma once

#include <string>

#include "TVQXResp.h"

namespace vq {

// Gives typed access to a decoded identification frame by reading fixed byte offsets on demand,
// with nothing cached beside the frame itself. The text methods format what the numeric accessors
// return.
class TVQMuxStatusIdResp : public TVQXResp {
public:
    // TVQStatusIdResp has the same opcode, so the opcode alone cannot tell the two replies apart.
    static constexpr std::uint8_t kOpcode = 18;
    static constexpr std::uint8_t kLength = 24;

    explicit TVQMuxStatusIdResp(std::span<const std::uint8_t> frame) { Decode(frame); }
    // The accessors read no further than byte 20.
    static bool IsComplete(std::span<const std::uint8_t> frame) { return Reaches(frame, 21); }

    std::uint8_t Family() const { return At(5); }
    // 6 for a multiplexer (family '4'), else 0.
    int ModelCode() const { return At(5) == '4' ? 6 : 0; }
    char RevisionLetter() const { return static_cast<char>(At(8)); }
    int RevisionNumber() const { return At(9); }
    std::uint32_t MemoryBytes() const;
    int DriverManufacturerId() const { return At(18); }
    int DriverModelId() const { return At(19); }
    char DriverRevision() const { return static_cast<char>(At(20)); }

    std::string RevisionText() const;        // "B.3"
    std::string MemoryText() const;          // "32768 Bytes"
    std::string DriverRevisionText() const;  // "A"
};

}  // namespace vq
