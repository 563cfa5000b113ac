#include "TTndEncodedAddress.h"

#include <tuple>

namespace vq {

TTndEncodedAddress TTndEncodedAddress::FromBytes(const std::uint8_t* bytes) {
    TTndEncodedAddress address;
    address.station = bytes[0];
    address.areaCode = bytes[1];
    address.offset = static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]);
    address.last = bytes[4];
    return address;
}

std::array<std::uint8_t, TTndEncodedAddress::kLength> TTndEncodedAddress::ToBytes() const {
    return {station, areaCode, static_cast<std::uint8_t>(offset >> 8),
            static_cast<std::uint8_t>(offset & 0xFF), last};
}

int TTndEncodedAddress::Compare(const TTndEncodedAddress& a, const TTndEncodedAddress& b) {
    const auto left = std::tie(a.station, a.areaCode, a.offset, a.last);
    const auto right = std::tie(b.station, b.areaCode, b.offset, b.last);
    if (left < right) return -1;
    return left == right ? 0 : 1;
}

}  // namespace vq
