// The four Modbus areas, chosen by the first digit of a five-digit Modbus number and
// kept as the area code in byte 1 of an encoded address.
#pragma once

#include <cstdint>

namespace vq {

struct TTndModbusAreaRow {
    char firstDigit;
    std::uint8_t areaCode;
    std::int32_t access;
    std::int32_t discrete;
    std::uint16_t firstOffset;
    std::uint16_t lastOffset;
};

class TTndModbusArea {
public:
    static constexpr std::uint8_t kLastAreaCode = 3;

    // nullptr for a digit that names no area.
    static const TTndModbusAreaRow* FromDigit(char digit);
    // nullptr for a code above kLastAreaCode.
    static const TTndModbusAreaRow* FromCode(std::uint8_t areaCode);
    static bool HoldsOffset(const TTndModbusAreaRow& area, std::uint32_t offset);
};

}  // namespace vq
