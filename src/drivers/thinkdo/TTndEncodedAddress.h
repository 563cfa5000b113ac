// The five bytes of an encoded Think & Do address: station (255 = none), area code,
// offset high, offset low, 0.
#pragma once

#include <array>
#include <cstdint>

namespace vq {

struct TTndEncodedAddress {
    static constexpr std::size_t kLength = 5;
    static constexpr std::uint8_t kNoStation = 255;
    static constexpr std::uint8_t kLastStation = 247;

    std::uint8_t station = kNoStation;
    std::uint8_t areaCode = 0;
    std::uint16_t offset = 0;
    std::uint8_t last = 0;

    static TTndEncodedAddress FromBytes(const std::uint8_t* bytes);
    std::array<std::uint8_t, kLength> ToBytes() const;
    // -1, 0 or 1 comparing station, area code, offset and the last byte in that order.
    static int Compare(const TTndEncodedAddress& a, const TTndEncodedAddress& b);

    bool operator==(const TTndEncodedAddress&) const = default;
};

}  // namespace vq
