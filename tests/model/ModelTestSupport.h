// Small helpers shared by the record tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DriverDataBuilder.h"
#include "model/TVQTag.h"

namespace vq::test {

// Gives a tag an address as a driver module would have validated it.
inline void SetAddress(TVQTag& tag, const std::string& text, const std::vector<std::uint8_t>& encoded,
                       std::int32_t valueType = TVQTag::kBcd16) {
    DriverDataBuilder::SetAddress(tag, text, encoded, valueType);
}

// A five-byte encoding whose first byte tells addresses apart.
inline std::vector<std::uint8_t> Encoding(std::uint8_t id) { return {id, 0x10, 0x20, 0x30, 0x40}; }

inline std::string Marker(unsigned char marker, int count) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(marker));
}

}  // namespace vq::test
