// The PLC attribute data as the panel and the multiplexer take it. The project keeps the
// attribute bytes of the attribute file: a 32-byte header, then the attribute data, a
// 16-bit little-endian length that counts itself and the data, followed by the data.
// On the wire the length is sent increased by 2 so that it also counts a check value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vq {

class TVQPlcAttrData {
public:
    static constexpr std::size_t kHeaderSize = 32;
    // The most attribute data one opcode-188 frame can carry (length byte n + 8).
    static constexpr std::size_t kMaxSingleFrame = 247;

    // The attribute data (from offset 32), or nothing when the bytes hold no well-formed
    // attribute data: too short for the length field, or a length field that does not
    // match the bytes present.
    static std::optional<std::span<const std::uint8_t>> DataOf(std::span<const std::uint8_t> attributeBytes);

    // length + 2 (LE), data, Crc16 of the preceding bytes high byte first (panel).
    static std::optional<std::vector<std::uint8_t>> TrailingCheckBE(
        std::span<const std::uint8_t> attributeBytes);
    // length + 2 (LE), Crc16 low byte first, data; the check is computed as if it stood
    // at the end (panel of a multi-panel system).
    static std::optional<std::vector<std::uint8_t>> LeadingCheck(
        std::span<const std::uint8_t> attributeBytes);
    // length + 2 (LE), data, Crc16 of the preceding bytes low byte first (multiplexer,
    // sent in blocks).
    static std::optional<std::vector<std::uint8_t>> TrailingCheckLE(
        std::span<const std::uint8_t> attributeBytes);
};

}  // namespace vq
