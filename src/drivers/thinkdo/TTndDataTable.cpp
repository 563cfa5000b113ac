/*
 * Finds a data table's row by its letters or its code, and computes an element's Modbus number
 * from that row.
 */
#include "TTndDataTable.h"

#include <array>

namespace vq {

namespace {

constexpr std::array<TTndDataTableRow, 7> kRows{{
    {1, "I", 10001, 65535, 1},
    {2, "F", 4097, 65535, 1},
    {4, "O", 1, 65535, 1},
    {5, "C", 40001, 2047, 1},
    {7, "N", 44097, 65535, 2},
    {19, "FP", 42049, 65535, 2},
    {22, "S", 46145, 65535, 20},
}};

}  // namespace

std::span<const TTndDataTableRow> TTndDataTable::Rows() { return kRows; }

const TTndDataTableRow* TTndDataTable::FindByLetters(std::string_view letters) {
    for (const auto& row : kRows) {
        if (row.letters == letters) return &row;
    }
    return nullptr;
}

const TTndDataTableRow* TTndDataTable::FindByCode(std::uint32_t code) {
    for (const auto& row : kRows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

std::uint32_t TTndDataTable::ModbusNumber(const TTndDataTableRow& row, std::uint32_t index) {
    // N with index 5 gives 44097 + 5 * 2 = 44107. O with index 65535 gives 65536, which the 32-bit
    // result keeps visible to the caller.
    return row.modbusBase + index * row.wordsPerElement;
}

}  // namespace vq
