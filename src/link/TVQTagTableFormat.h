// The tag table a panel or multiplexer keeps: the tag count, the address length and
// one entry per tag (access, value type code, size, then the encoded address, or for a
// panel behind a multiplexer the tag's position in the multiplexer's table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/TVQTag.h"

namespace vq {

class TVQTagTableFormat {
public:
    // The address length a panel of a multi-panel system announces: a position.
    static constexpr std::size_t kPositionLength = 2;
    // The header (count, address length) and what an entry holds besides its address
    // (access, type code, size).
    static constexpr std::size_t kHeaderSize = 3;
    static constexpr std::size_t kEntryOverhead = 3;
    // The header's byte holding the address length.
    static constexpr std::size_t kAddressLengthAt = 2;

    struct Entry {
        std::uint8_t access = 0;
        std::uint8_t typeCode = 0xFF;
        // 0-3 from the type code, -1 for a code we do not know.
        std::int32_t valueType = -1;
        // The encoded address (address form) ...
        std::vector<std::uint8_t> encoded;
        // ... or the 0-based position in the multiplexer's table (position form), else -1.
        std::int32_t position = -1;
    };

    struct Table {
        std::size_t count = 0;          // the count the header announces
        std::size_t addressLength = 0;  // the header's address length
        std::vector<Entry> entries;
    };

    // The bytes of a table of count entries with addresses of addressLength bytes.
    static std::size_t SizeFor(std::size_t count, std::size_t addressLength) {
        return kHeaderSize + count * (addressLength + kEntryOverhead);
    }

    // The table of a tag list. In the address form every tag gives its first
    // encodedLength encoded bytes; in the position form the position of the first equal
    // tag of muxTable. Nothing when a tag lacks encoded bytes or is not in muxTable, or
    // when a count, length or position does not fit its field.
    static std::optional<std::vector<std::uint8_t>> Build(const TVQTagList& tags, std::size_t encodedLength,
                                                          bool positionForm, const TVQTagList& muxTable = {});

    // The entries of a table read back, until its bytes are used up. Nothing when the
    // header is missing or the last entry is cut short.
    static std::optional<Table> Parse(std::span<const std::uint8_t> bytes, bool positionForm);

    // The tag table's type code of a value type (8, 5, 9, 6; 0xFF otherwise) and back.
    static std::uint8_t TypeCode(std::int32_t valueType);
    static std::int32_t ValueTypeOf(std::uint8_t typeCode);
};

}  // namespace vq
