/*
 * Finds a Modbus area's row by its leading digit or its area code, and tests offsets against that
 * row's range.
 */
#include "TTndModbusArea.h"

#include <array>

#include "vqdriver.h"

namespace vq {

namespace {

// Holding registers take every offset a five-digit number leaves (1-9999); the other
// areas end at 8192.
constexpr std::array<TTndModbusAreaRow, 4> kAreas{{
    {'0', 0, VQ_ACCESS_READ_WRITE, 1, 1, 8192},
    {'1', 1, VQ_ACCESS_READ_ONLY, 1, 1, 8192},
    {'3', 2, VQ_ACCESS_READ_ONLY, 0, 1, 8192},
    {'4', 3, VQ_ACCESS_READ_WRITE, 0, 1, 9999},
}};

}  // namespace

const TTndModbusAreaRow* TTndModbusArea::FromDigit(char digit) {
    for (const auto& area : kAreas) {
        if (area.firstDigit == digit) return &area;
    }
    return nullptr;
}

const TTndModbusAreaRow* TTndModbusArea::FromCode(std::uint8_t areaCode) {
    // The code is itself the index, so the rows must stay in areaCode order: code 2 gives the '3'
    // row.
    return areaCode <= kLastAreaCode ? &kAreas[areaCode] : nullptr;
}

bool TTndModbusArea::HoldsOffset(const TTndModbusAreaRow& area, std::uint32_t offset) {
    // Both ends belong to the range: area '0' holds 1 and 8192, but not 0 or 8193.
    return offset >= area.firstOffset && offset <= area.lastOffset;
}

}  // namespace vq
