// The device's own view of a frame: its checksum and the replies it builds. Kept apart
// from the program's command and reply classes so that a mistake on one side shows up
// on the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class TVQSimFrame {
public:
    static constexpr std::uint8_t kStart = 0xAA;
    // Bytes 2 and 3 of a command; replies carry them swapped so that an echo of a reply
    // is never taken for a command.
    static constexpr std::uint8_t kToDevice = 0x10;
    static constexpr std::uint8_t kFromHost = 0x01;
    static constexpr std::size_t kMinLength = 6;
    static constexpr std::size_t kMaxPayload = 255 - kMinLength;

    // CRC-16 with polynomial 0x1021, initial value 0, no reflection, no final XOR.
    static std::uint16_t Crc16(const std::uint8_t* data, std::size_t n);

    // A reply frame: start, length, swapped address bytes, opcode, payload, checksum low
    // byte first. The payload must not exceed kMaxPayload bytes.
    static std::vector<std::uint8_t> Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload);
    // The acknowledge: opcode 0, the acknowledged command's opcode and the result code.
    static std::vector<std::uint8_t> Ack(std::uint8_t commandOpcode, std::uint8_t result);

    // Accessors on a complete, checked frame.
    static std::uint8_t Opcode(const std::vector<std::uint8_t>& frame) { return frame[4]; }
    static std::size_t Length(const std::vector<std::uint8_t>& frame) { return frame[1]; }
    static const std::uint8_t* Payload(const std::vector<std::uint8_t>& frame) { return frame.data() + 5; }
    static std::size_t PayloadSize(const std::vector<std::uint8_t>& frame) {
        return Length(frame) - kMinLength;
    }
};

}  // namespace vq
