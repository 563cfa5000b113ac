/*
 * Converts between the decoded address and its five bytes, and orders decoded addresses field by
 * field. Encode and Decode must keep the same byte order.
 */
#include "TVQIdecAddress.h"

namespace vq {

// The number is split high byte first: 8157 becomes 31 and 221, since 31 * 256 + 221 = 8157.
TVQIdecAddress::Encoded TVQIdecAddress::Encode() const {
    return {station, typeCode, static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number & 0xFF), bit};
}

TVQIdecAddress TVQIdecAddress::Decode(const std::uint8_t* bytes) {
    TVQIdecAddress address;
    address.station = bytes[0];
    address.typeCode = bytes[1];
    address.number = static_cast<std::uint16_t>((bytes[2] << 8) | bytes[3]);
    address.bit = bytes[4];
    return address;
}

namespace {

int Order(unsigned a, unsigned b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// An address without a station carries 255 and so sorts after those with stations 0 to 31.
int TVQIdecAddress::Compare(const TVQIdecAddress& a, const TVQIdecAddress& b) {
    // The first field that differs decides.
    int order = Order(a.station, b.station);
    if (order == 0) {
        order = Order(a.typeCode, b.typeCode);
    }
    if (order == 0) {
        order = Order(a.number, b.number);
    }
    if (order == 0) {
        order = Order(a.bit, b.bit);
    }
    return order;
}

}  // namespace vq
