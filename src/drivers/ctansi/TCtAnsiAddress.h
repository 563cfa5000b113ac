// A Unidrive parameter address: optional group and unit of the drive, then menu and
// parameter. Its encoded form is the five bytes the panel receives with the tag.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vq {

class TCtAnsiAddress {
public:
    static constexpr std::size_t kEncodedLength = 5;
    static constexpr std::uint8_t kNone = 255;  // group or unit not given
    static constexpr std::uint8_t kWordBit = 255;
    static constexpr std::uint8_t kDiscreteBit = 0;

    std::uint8_t group = kNone;
    std::uint8_t unit = kNone;
    std::uint8_t menu = 0;
    std::uint8_t parameter = 0;
    std::uint8_t bit = kWordBit;

    std::array<std::uint8_t, kEncodedLength> Encode() const;
    static TCtAnsiAddress Decode(const std::uint8_t* encoded);

    // Canonical text: "12-0105", or "0105" without group and unit.
    std::string ToText() const;

    // Orders two encoded addresses by group, menu, parameter and bit; the unit is left
    // out on purpose, so addresses that differ only in the unit compare equal.
    static int Compare(const std::uint8_t* a, const std::uint8_t* b);

    bool operator==(const TCtAnsiAddress&) const = default;
};

}  // namespace vq
