// Bytes as a line of the link's byte trace shows them: two hexadecimal digits and a space
// each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vq::test {

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char cell[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(cell, sizeof cell, "%02x ", b);
        text += cell;
    }
    return text;
}

}  // namespace vq::test
