// Canonical Think & Do names of Modbus offsets: the first row whose area and offset
// range hold an offset names it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vq {

struct TTndReverseRow {
    std::uint8_t areaCode;
    std::string_view letters;
    std::uint16_t firstOffset;
    std::uint16_t lastOffset;
    std::uint16_t wordsPerElement;
};

struct TTndElementName {
    std::string_view letters;
    std::uint32_t index;
};

class TTndReverseTable {
public:
    static std::span<const TTndReverseRow> Rows();
    // The name of the element that starts at the offset. None when no row holds the
    // offset, or when the offset lies inside a multi-word element: a rounded-down name
    // would name a different address than the one encoded.
    static std::optional<TTndElementName> NameOf(std::uint8_t areaCode, std::uint32_t offset);
};

}  // namespace vq
