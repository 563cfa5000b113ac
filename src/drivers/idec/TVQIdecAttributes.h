// The nine attribute bytes of an IDEC Computer Link attribute file (offsets 34 to 42).
#pragma once

#include <cstdint>
#include <vector>

namespace vq {

class TVQIdecAttributes {
public:
    static constexpr std::size_t kCount = 9;
    // Positions within the attribute bytes (file offset - 34).
    enum Index : std::size_t {
        kBaudRate = 0,    // 0 1200, 1 2400, 2 4800, 3 9600, 4 19200
        kWiring = 1,      // 0 RS-232C, 2 RS-485
        kDataLength = 2,  // 0 seven bits, 1 eight bits
        kParity = 3,      // 0 none, 1 odd, 2 even
        kStopBits = 4,    // 0 one, 1 two
        kTimeOut = 5,     // tenths of a second, 1-255
        kPollTime = 6,    // tenths of a second, 0-255
        kStation = 7,     // default station number, 0-31
        kPlcModel = 8,    // 0 Micro3/3C, 1 MicroSmart
    };
    static constexpr std::uint8_t kWiringRs232 = 0;
    static constexpr std::uint8_t kWiringRs485 = 2;
    static constexpr std::uint8_t kMicroSmart = 1;

    static std::vector<std::uint8_t> Defaults();
};

}  // namespace vq
