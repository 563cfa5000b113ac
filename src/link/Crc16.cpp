/*
 * Folds each byte into a checksum held as two separate bytes; empty input gives 0.
 */
#include "Crc16.h"

namespace vq {

std::uint16_t Crc16(const std::uint8_t* data, std::size_t count) {
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t x = static_cast<std::uint8_t>(data[i] ^ high);
        x = static_cast<std::uint8_t>(x ^ (x >> 4));
        // Needs the previous low, so it must come before low changes. A single byte 0x01 gives
        // high 0x10, low 0x21.
        high = static_cast<std::uint8_t>((x >> 3) ^ (x << 4) ^ low);
        low = static_cast<std::uint8_t>((x << 5) ^ x);
    }
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace vq
