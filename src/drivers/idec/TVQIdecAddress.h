// An IDEC Computer Link address in its decoded form and its five encoded bytes: station
// (255 = none), type code, number high byte, number low byte, bit of a D register (255 = none).
#pragma once

#include <array>
#include <cstdint>

namespace vq {

class TVQIdecAddress {
public:
    static constexpr std::size_t kEncodedLength = 5;
    static constexpr std::uint8_t kNoStation = 255;
    static constexpr std::uint8_t kNoBit = 255;
    using Encoded = std::array<std::uint8_t, kEncodedLength>;

    std::uint8_t station = kNoStation;
    std::uint8_t typeCode = 0;
    std::uint16_t number = 0;
    std::uint8_t bit = kNoBit;

    Encoded Encode() const;
    // Reads kEncodedLength bytes.
    static TVQIdecAddress Decode(const std::uint8_t* bytes);

    // -1, 0 or 1 by station, type code, number and bit, each unsigned.
    static int Compare(const TVQIdecAddress& a, const TVQIdecAddress& b);
};

}  // namespace vq
