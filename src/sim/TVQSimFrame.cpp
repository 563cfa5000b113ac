/*
 * Computes the frame checksum and builds replies; Ack is a Reply with opcode 0 and two payload
 * bytes.
 */
#include "TVQSimFrame.h"

#include <algorithm>
#include <stdexcept>

namespace vq {

// Works a whole byte at a time with shifts instead of a table. The single byte 0x01 gives high
// 0x10 and low 0x21, the polynomial itself.
std::uint16_t TVQSimFrame::Crc16(const std::uint8_t* data, std::size_t n) {
    std::uint8_t high = 0;
    std::uint8_t low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t x = data[i] ^ high;
        x ^= static_cast<std::uint8_t>(x >> 4);
        high = static_cast<std::uint8_t>((x >> 3) ^ (x << 4) ^ low);
        low = static_cast<std::uint8_t>((x << 5) ^ x);
    }
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::vector<std::uint8_t> TVQSimFrame::Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
    if (payload.size() > kMaxPayload) {
        throw std::length_error("reply payload does not fit a frame");
    }
    // The length byte leaves out the start byte. An acknowledge has length 8 and fills 9 bytes:
    // the checksum covers bytes 1 to 6 and sits in bytes 7 and 8.
    const auto length = static_cast<std::uint8_t>(payload.size() + kMinLength);
    std::vector<std::uint8_t> frame(length + 1u);
    frame[0] = kStart;
    frame[1] = length;
    frame[2] = kFromHost;
    frame[3] = kToDevice;
    frame[4] = opcode;
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    const std::uint16_t crc = Crc16(frame.data() + 1, length - 2u);
    frame[length - 1] = static_cast<std::uint8_t>(crc & 0xFF);
    frame[length] = static_cast<std::uint8_t>(crc >> 8);
    return frame;
}

std::vector<std::uint8_t> TVQSimFrame::Ack(std::uint8_t commandOpcode, std::uint8_t result) {
    return Reply(0, {commandOpcode, result});
}

}  // namespace vq
