/*
 * Frames a derived command's payload between a fixed five-byte head and a checksum.
 */
#include "TVQXCmd.h"

#include "Crc16.h"

namespace vq {

TVQXCmd::TVQXCmd(std::uint8_t opcode) {
    frame_[0] = 0xAA;
    frame_[2] = 0x10;
    frame_[3] = 0x01;
    frame_[4] = opcode;
}

std::span<const std::uint8_t> TVQXCmd::BuildFrame() {
    // Clearing the length makes a Build that sets none fail the minimum test.
    frame_[1] = 0;
    if (!Build()) return {};
    const std::uint8_t length = frame_[1];
    if (length < kMinLength) return {};
    // The checksum covers the length byte through the last payload byte and goes out low byte
    // first.
    const std::uint16_t crc = Crc16(frame_ + 1, length - 2u);
    frame_[length - 1] = static_cast<std::uint8_t>(crc);
    frame_[length] = static_cast<std::uint8_t>(crc >> 8);
    return {frame_, length + 1u};
}

}  // namespace vq
