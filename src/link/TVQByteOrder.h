// Reading and writing multi-byte numbers in frames and payloads.
#pragma once

#include <cstdint>

namespace vq::byteorder {

// High byte first: 0x1234 is stored as 12 34. The caller provides the room.
inline void PutBE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}

inline void PutLE16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Written byte by byte, so p needs no alignment and the host's byte order does not matter.
inline void PutBE32(std::uint8_t* p, std::uint32_t v) {
    PutBE16(p, static_cast<std::uint16_t>(v >> 16));
    PutBE16(p + 2, static_cast<std::uint16_t>(v));
}

inline std::uint16_t BE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

inline std::uint16_t LE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[1] << 8 | p[0]); }

// The upper half is widened before the shift, which would overflow an int when its top bit is set.
inline std::uint32_t BE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(BE16(p)) << 16 | BE16(p + 2);
}

// The low half comes first: 78 56 34 12 gives 0x12345678.
inline std::uint32_t LE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(LE16(p + 2)) << 16 | LE16(p);
}

}  // namespace vq::byteorder
