#include "TVQIdecAddress.h"

#include <tuple>

namespace vq {

TVQIdecAddress::Encoded TVQIdecAddress::Encode() const {
    return {station, typeCode, static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number & 0xFF),
            bit};
}

TVQIdecAddress TVQIdecAddress::Decode(const std::uint8_t* bytes) {
    TVQIdecAddress address;
    address.station = bytes[0];
    address.typeCode = bytes[1];
    address.number = static_cast<std::uint16_t>((bytes[2] << 8) | bytes[3]);
    address.bit = bytes[4];
    return address;
}

int TVQIdecAddress::Compare(const TVQIdecAddress& a, const TVQIdecAddress& b) {
    const auto left = std::tie(a.station, a.typeCode, a.number, a.bit);
    const auto right = std::tie(b.station, b.typeCode, b.number, b.bit);
    if (left < right) {
        return -1;
    }
    return left == right ? 0 : 1;
}

}  // namespace vq
