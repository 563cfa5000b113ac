// Unsigned decimal numbers of an address text, read with the utility library so that a
// failure carries the library's conversion error code.
#pragma once

#include <cstdint>
#include <string_view>

namespace vq {

class TVQIdecNumber {
public:
    // 16-bit conversion (StringtoValue); false with the conversion error code.
    static bool ToUnsigned16(std::string_view text, std::uint16_t& value, int& error);
    // 32-bit conversion (StringtoLongValue); false with the conversion error code.
    static bool ToUnsigned32(std::string_view text, std::uint32_t& value, int& error);
};

}  // namespace vq
