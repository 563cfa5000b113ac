// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR), computed
// bytewise without a table; it protects every frame and some payload blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vq {

std::uint16_t Crc16(const std::uint8_t* data, std::size_t count);

}  // namespace vq
