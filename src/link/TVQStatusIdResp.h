// A panel's identification: family, model, firmware revision, memory, and the PLC
// driver loaded in it.
#pragma once

#include <string>

#include "TVQXResp.h"

namespace vq {

class TVQStatusIdResp : public TVQXResp {
public:
    static constexpr std::uint8_t kOpcode = 18;

    explicit TVQStatusIdResp(std::span<const std::uint8_t> frame) { Decode(frame); }
    static bool IsComplete(std::span<const std::uint8_t> frame) { return Reaches(frame, 15); }

    std::uint8_t Family() const { return At(5); }
    // 1 VQ-M1/VQ-M1V, 2 VQ-M1L, 3 VQ-M1P/VQ-M1PV, 4 VQ-M2, 5 VQ-S1, 0 not recognised.
    int ModelCode() const;
    char RevisionLetter() const { return static_cast<char>(At(9)); }
    int RevisionNumber() const { return At(10); }
    int MemoryKB() const { return At(11); }
    int DriverManufacturerId() const { return At(12); }
    int DriverModelId() const { return At(13); }
    char DriverRevision() const { return static_cast<char>(At(14)); }

    std::string RevisionText() const;        // "B.3"
    std::string MemoryText() const;          // "  32 KB"
    std::string DriverRevisionText() const;  // "A"
};

}  // namespace vq
