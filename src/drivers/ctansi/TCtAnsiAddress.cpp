/*
 * Converts a drive address between its fields, its five encoded bytes and its text. Encode and
 * Decode share one byte order: group, unit, menu, parameter, bit. Compare works on the encoded
 * bytes by index, so a change of that order must be made in all three.
 */
#include "TCtAnsiAddress.h"

#include <cstdio>

namespace vq {

std::array<std::uint8_t, TCtAnsiAddress::kEncodedLength> TCtAnsiAddress::Encode() const {
    return {group, unit, menu, parameter, bit};
}

TCtAnsiAddress TCtAnsiAddress::Decode(const std::uint8_t* encoded) {
    TCtAnsiAddress address;
    address.group = encoded[0];
    address.unit = encoded[1];
    address.menu = encoded[2];
    address.parameter = encoded[3];
    address.bit = encoded[4];
    return address;
}

std::string TCtAnsiAddress::ToText() const {
    // Worst case "255255-255255": well inside the buffer.
    char text[32] = {};
    int length = 0;
    if (group != kNone) {
        length += std::snprintf(text + length, sizeof text - length, "%1d", group);
    }
    if (unit != kNone) {
        length += std::snprintf(text + length, sizeof text - length, "%1d", unit);
    }
    if (group != kNone || unit != kNone) {
        length += std::snprintf(text + length, sizeof text - length, "-");
    }
    // Two padded digits each keep menu and parameter separable: menu 1 and parameter 5 give
    // "0105", which the parser splits in the same place.
    std::snprintf(text + length, sizeof text - length, "%02d%02d", menu, parameter);
    return text;
}

int TCtAnsiAddress::Compare(const std::uint8_t* a, const std::uint8_t* b) {
    // Index 1, the unit, is skipped.
    static constexpr std::size_t kOrder[] = {0, 2, 3, 4};
    for (std::size_t index : kOrder) {
        if (a[index] != b[index]) {
            return a[index] < b[index] ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace vq
