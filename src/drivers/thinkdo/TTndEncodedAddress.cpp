#include "TTndEncodedAddress.h"

#include <iterator>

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
    // Plain comparisons: std::tie's ordering would leave a unique symbol in Debug builds
    // that keeps the module from unloading.
    const unsigned left[] = {a.station, a.areaCode, a.offset, a.last};
    const unsigned right[] = {b.station, b.areaCode, b.offset, b.last};
    for (std::size_t i = 0; i < std::size(left); ++i) {
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace vq
