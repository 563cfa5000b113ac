// The nine Control Techniques attribute bytes (file offsets 34-42) as settings.
#pragma once

#include <cstdint>
#include <vector>

#include "plcutil/CSarvel.h"

namespace vq {

class TCtAnsiAttributes {
public:
    static constexpr std::size_t kCount = 9;

    std::uint8_t group = 1;
    std::uint8_t unit = 1;
    BAUD_ENUM baudRate = BAUD_19200;
    PARITY_ENUM parity = PARITY_EVEN;
    STOP_ENUM stopBits = STOP_ONE;
    bool rs485 = false;
    CONTROL_RTS controlRts = CONTROL_RTS_NO;
    REQUIRE_CTS requireCts = REQUIRE_CTS_NO;
    std::uint8_t timeOut = 14;  // tenths of a second

    std::vector<std::uint8_t> ToBytes(CSarvel& sarvel) const;
    // Settings from stored bytes; the serial codes pass through the library's byte
    // conversions, and the wiring byte counts as RS-485 for RS 422 and RS 485 alike.
    static TCtAnsiAttributes FromBytes(const std::vector<std::uint8_t>& bytes, CSarvel& sarvel);

    bool operator==(const TCtAnsiAttributes&) const = default;
};

}  // namespace vq
