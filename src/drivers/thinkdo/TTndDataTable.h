// The Think & Do data tables: a data-table letter (or a tag map's table code) and an
// element index name a Modbus number.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vq {

struct TTndDataTableRow {
    std::uint16_t code;
    std::string_view letters;
    std::uint16_t modbusBase;
    std::uint32_t largestIndex;
    std::uint16_t wordsPerElement;
};

class TTndDataTable {
public:
    static std::span<const TTndDataTableRow> Rows();
    // Letters are compared exactly (callers upper-case them); nullptr when unknown.
    static const TTndDataTableRow* FindByLetters(std::string_view letters);
    static const TTndDataTableRow* FindByCode(std::uint32_t code);
    // base + index * words, for an index up to the row's largest one. Not wrapped to 16
    // bits: a number above 65535 names no Modbus element and must be refused, not folded
    // back onto the coils.
    static std::uint32_t ModbusNumber(const TTndDataTableRow& row, std::uint32_t index);
};

}  // namespace vq
