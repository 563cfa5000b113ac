// The forward and reverse tables must agree: every element a name reaches is named
// back by the same letters and index, and nothing else gets a name.
#include <gtest/gtest.h>

#include <string>

#include "TTndAddressRebuilder.h"
#include "TTndDataTable.h"
#include "TTndModbusArea.h"
#include "TTndReverseTable.h"

namespace vq {
namespace {

// Walks the reverse rows offset by offset and sends each name found back through the forward
// table, so a change to one table without the other fails here.
TEST(TndTables, EveryNamedElementStartsWhereItsNameLeadsBack) {
    for (const auto& row : TTndReverseTable::Rows()) {
        const TTndDataTableRow* forward = TTndDataTable::FindByLetters(row.letters);
        ASSERT_NE(forward, nullptr) << row.letters;
        for (std::uint32_t offset = row.firstOffset; offset <= row.lastOffset; ++offset) {
            const auto name = TTndReverseTable::NameOf(row.areaCode, offset);
            // An element spanning several words is named by its first word alone; a name on a
            // later word would give two offsets the same element.
            if ((offset - row.firstOffset) % row.wordsPerElement != 0) {
                EXPECT_FALSE(name) << row.letters << " offset " << offset;
                continue;
            }
            ASSERT_TRUE(name) << row.letters << " offset " << offset;
            EXPECT_EQ(name->letters, row.letters);
            const std::uint32_t number = TTndDataTable::ModbusNumber(*forward, name->index);
            const TTndModbusAreaRow* area = TTndModbusArea::FromCode(row.areaCode);
            // The number is the area's digit times 10000 plus the offset. For N5 at offset 4107
            // the remainder is 4107 and the quotient is the digit.
            EXPECT_EQ(number % 10000, offset);
            EXPECT_EQ(static_cast<char>('0' + number / 10000), area->firstDigit);
        }
    }
}

TEST(TndTables, OffsetsWithoutRowHaveNoName) {
    struct Case {
        std::uint8_t area;
        std::uint32_t offset;
    };
    // Offset 0 is nameless in areas 0 and 3, and area 4 has no name at offset 1.
    for (const Case c : {Case{2, 1}, Case{2, 8192}, Case{1, 6145}, Case{1, 8192}, Case{3, 9985},
                         Case{3, 9999}, Case{0, 0}, Case{3, 0}, Case{4, 1}}) {
        EXPECT_FALSE(TTndReverseTable::NameOf(c.area, c.offset)) << int(c.area) << "/" << c.offset;
    }
}

TEST(TndRebuilder, CanonicalTextsAndFailures) {
    struct Case {
        TTndEncodedAddress address;
        TTndAddressRebuilder::Result result;
        const char* text;
    };
    using R = TTndAddressRebuilder::Result;
    // Station 255 drops the prefix, 247 still gets one and 248 is refused. Offset 0x1002 is 4098:
    // F1 in area 0, but without a name in area 3, which differs from lying outside the area as 0
    // and 10000 do.
    const Case cases[] = {
        {{1, 3, 0x100B, 0}, R::Ok, "1-N5"},         {{0, 3, 0x0006, 0}, R::Ok, "0-C5"},
        {{255, 0, 0x1002, 0}, R::Ok, "F1"},         {{247, 3, 9965, 0}, R::Ok, "247-S191"},
        {{1, 3, 4098, 0}, R::NoCanonicalName, ""},  {{1, 2, 1, 0}, R::NoCanonicalName, ""},
        {{1, 4, 1, 0}, R::BadAreaCode, ""},         {{1, 3, 0, 0}, R::OffsetOutOfArea, ""},
        {{1, 3, 10000, 0}, R::OffsetOutOfArea, ""}, {{1, 0, 8193, 0}, R::OffsetOutOfArea, ""},
        {{248, 3, 1, 0}, R::BadStation, ""},
    };
    for (const Case& c : cases) {
        // The filler shows that a failed build empties the text instead of leaving the old
        // content.
        std::string text = "junk";
        EXPECT_EQ(TTndAddressRebuilder::Build(c.address, text), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
    // A bad station has no message, so callers must expect null here.
    EXPECT_EQ(TTndAddressRebuilder::MessageFor(R::BadStation), nullptr);
    EXPECT_STREQ(TTndAddressRebuilder::MessageFor(R::OffsetOutOfArea), "Error T02_3:  Invalid Address ");
}

}  // namespace
}  // namespace vq
