// What a driver module makes, built by hand for the tests: attribute files and tags with
// the addresses a module would have checked and encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQTag;

namespace test {

class DriverDataBuilder {
public:
    using Bytes = std::vector<std::uint8_t>;

    // An attribute file: the 32-byte header (manufacturer id, model id, 30 reserved zero
    // bytes), the 16-bit little-endian length of what follows the header (these two bytes
    // and the attributes), then the attributes.
    static Bytes AttributeFile(std::uint8_t manufacturer, std::uint8_t model, const Bytes& attributes);

    // Five encoded bytes in the register form of the IDEC and example modules: 255, the
    // address type, the number with its high byte first, 255.
    static Bytes RegisterAddress(std::uint8_t type, std::uint16_t number);

    // Gives tag the address text, the value type and the encoded bytes, as the address
    // check of a module leaves them.
    static void SetAddress(TVQTag& tag, const std::string& text, const Bytes& encoded,
                           std::int32_t valueType);
};

}  // namespace test
}  // namespace vq
