// Reply frames for tests, checksummed as a device would send them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "Crc16.h"

namespace vq::test {

inline std::vector<std::uint8_t> Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> f(payload.size() + 5);
    f[0] = 0xAA;
    f[1] = static_cast<std::uint8_t>(payload.size() + 6);
    f[2] = 0x10;
    f[3] = 0x01;
    f[4] = opcode;
    std::copy(payload.begin(), payload.end(), f.begin() + 5);
    const std::uint16_t crc = Crc16(f.data() + 1, f.size() - 1);
    f.push_back(static_cast<std::uint8_t>(crc));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    return f;
}

// The reply a device gives with a command's own payload (from byte 5), shifted by
// `shift` bytes of zeros, under the reply's opcode.
inline std::vector<std::uint8_t> EchoAsReply(std::span<const std::uint8_t> command, std::uint8_t opcode,
                                             std::size_t shift = 0) {
    std::vector<std::uint8_t> payload(shift, 0);
    payload.insert(payload.end(), command.begin() + 5, command.end() - 2);
    return Reply(opcode, payload);
}

inline std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

inline std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace vq::test
