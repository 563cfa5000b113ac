/*
 * Turns an area code and offset back into letters and an element index by searching fixed offset
 * ranges. Area code 2 has no row, so its offsets get no name.
 */
#include "TTndReverseTable.h"

#include <array>

namespace vq {

namespace {

constexpr std::array<TTndReverseRow, 7> kRows{{
    {0, "O", 1, 4096, 1},
    {0, "F", 4097, 8192, 1},
    {1, "I", 1, 6144, 1},
    {3, "C", 1, 2048, 1},
    {3, "FP", 2049, 4096, 2},
    {3, "N", 4097, 6144, 2},
    {3, "S", 6145, 9984, 20},
}};

}  // namespace

std::span<const TTndReverseRow> TTndReverseTable::Rows() { return kRows; }

std::optional<TTndElementName> TTndReverseTable::NameOf(std::uint8_t areaCode, std::uint32_t offset) {
    for (const auto& row : kRows) {
        if (row.areaCode != areaCode || offset < row.firstOffset || offset > row.lastOffset) continue;
        const std::uint32_t distance = offset - row.firstOffset;
        // In area 3, offset 4107 lies 10 words into N and gives index 5; 4108 leaves a remainder
        // and gives no name.
        if (distance % row.wordsPerElement != 0) return std::nullopt;
        return TTndElementName{row.letters, distance / row.wordsPerElement};
    }
    return std::nullopt;
}

}  // namespace vq
