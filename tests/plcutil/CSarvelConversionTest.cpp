// Text to number and back in every format and width, run against both builds: version 2.0
// reports an error code, version 1.0 shows its own text with the information icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

#include "platform/ScriptedHost.h"
#include "plcutil/CSarvel.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixed when the test is compiled, so each build checks just its own way of reporting.
constexpr bool kShows = SarvelBuild::kShowsConversionMessages;

// The build's own last argument: the error variable (2.0) or a text it must not touch (1.0).
template <typename Argument = CSarvel::ErrorArgument>
Argument LastArgument(int& error, char* spare) {
    // This works because the type is a template parameter: the branch not taken is discarded
    // without being instantiated. In a plain function both returns would have to fit the one
    // return type, int* or char*.
    if constexpr (std::is_same_v<Argument, int*>) {
        return &error;
    } else {
        return spare;
    }
}

struct ConversionCase {
    // May be null, which stands for a missing text.
    const char* text;
    int type;
    bool ok;
    std::uint32_t value;  // when ok
    int code;             // version 2.0, when not ok
    const char* message;  // version 1.0, when not ok
};

class CSarvelConversionTest : public ::testing::Test {
protected:
    // Converts with the build's own last argument and checks the outcome.
    template <typename Value>
    void Check(const ConversionCase& c, bool wide) {
        // Names the case in every failure below, since many cases share these lines. The null test
        // is needed because adding a null pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(wide ? "32-bit '" : "16-bit '") + (c.text != nullptr ? c.text : "(null)") +
                     "' type " + std::to_string(c.type));
        // Check runs many times within one test, so the boxes of the case before have to go first.
        host.Clear();
        // A pattern that shows whether anything was stored; a 16-bit Value keeps its lower half,
        // 0xA5A5.
        Value value = static_cast<Value>(0xA5A5A5A5u);
        // No expected code has this value, so a 77 afterwards means that the variable was not
        // written.
        int error = 77;
        char spare[4] = {'x', 'y', 'z', '\0'};
        const CSarvel::ErrorArgument last = LastArgument(error, spare);
        const DATA_TYPE type = static_cast<DATA_TYPE>(c.type);
        const bool ok = wide ? sarvel.StringtoLongValue(c.text, &value, type, last)
                             : sarvel.StringtoValue(c.text, &value, type, last);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(value, static_cast<Value>(c.value));
            EXPECT_THAT(host.Boxes(), IsEmpty());
            if constexpr (!kShows) {
                // After a 16-bit success an old code stays in the variable, so a caller has to go
                // by the returned value and not by the code.
                EXPECT_EQ(error, wide ? 0 : 77) << "only the 32-bit conversion resets the error";
            }
            return;
        }
        EXPECT_EQ(value, static_cast<Value>(0xA5A5A5A5u)) << "a failure leaves the value untouched";
        if constexpr (kShows) {
            // Has to be fatal, because the next two lines read the first box.
            ASSERT_EQ(host.Boxes().size(), 1u);
            EXPECT_EQ(host.Boxes()[0].text, c.message);
            EXPECT_EQ(host.Boxes()[0].flags, unsigned(MB_ICONINFORMATION));
            EXPECT_STREQ(spare, "xyz") << "the char* argument is not used";
        } else {
            EXPECT_EQ(error, c.code);
            EXPECT_THAT(host.Boxes(), IsEmpty()) << "version 2.0 never shows anything";
        }
        EXPECT_THAT(host.Failures(), IsEmpty());
    }

    // The order matters: the scope takes the host by reference, so the host has to be built before
    // it and is destroyed after it.
    ScriptedHost host;
    ScopedHost scope{host};
    CSarvel sarvel;
};

TEST_F(CSarvelConversionTest, LongValuesKeepTheirLimitsAndCodes) {
    // Digits are limited by count as well as by value, with leading zeros included. "00000000001"
    // is one, but its 11 digits exceed the 10 of an unsigned value, so it is out of range. The
    // sign is not counted: "-0000000001" has ten digits and passes. Octal "40000000000" keeps to
    // its 11 digits and fails by value, being 2 to the power of 32. Type 9 is no format and is
    // read as unsigned decimal.
    const ConversionCase cases[] = {
        {"-2147483648", DT_SIGNED_DEC, true, 0x80000000u, 0, nullptr},
        {"2147483647", DT_SIGNED_DEC, true, 0x7FFFFFFFu, 0, nullptr},
        {"-0000000001", DT_SIGNED_DEC, true, 0xFFFFFFFFu, 0, nullptr},
        {"-2147483649", DT_SIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"2147483648", DT_SIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"12345678901", DT_SIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"-123456789012", DT_SIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"5-3", DT_SIGNED_DEC, false, 0, 2, "The number is not a signed value "},
        {" -", DT_SIGNED_DEC, false, 0, 2, "The number is not a signed value "},
        {"4294967295", DT_UNSIGNED_DEC, true, 0xFFFFFFFFu, 0, nullptr},
        {"4294967296", DT_UNSIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"00000000001", DT_UNSIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"99999999999", DT_UNSIGNED_DEC, false, 0, 3, "The number is out of range"},
        {"-1", DT_UNSIGNED_DEC, false, 0, 7, "The number is not an unsigned value"},
        {"42", 9, true, 42, 0, nullptr},
        {"-1", 9, false, 0, 7, "The number is not an unsigned value"},
        {"FFFFFFFF", DT_HEX, true, 0xFFFFFFFFu, 0, nullptr},
        {"deadBEEF", DT_HEX, true, 0xDEADBEEFu, 0, nullptr},
        {"100000000", DT_HEX, false, 0, 3, "The number is out of range"},
        {"12G", DT_HEX, false, 0, 5, "The number is not a hex value ."},
        {"0x12", DT_HEX, false, 0, 5, "The number is not a hex value ."},
        {"37777777777", DT_OCTAL, true, 0xFFFFFFFFu, 0, nullptr},
        {"40000000000", DT_OCTAL, false, 0, 3, "The number is out of range"},
        {"777777777777", DT_OCTAL, false, 0, 3, "The number is out of range"},
        {"8", DT_OCTAL, false, 0, 6, "The number is not an octal value"},
        {"12345678", DT_BCD, true, 0x12345678u, 0, nullptr},
        {"99999999", DT_BCD, true, 0x99999999u, 0, nullptr},
        {"123456789", DT_BCD, false, 0, 3, "The number is out of range"},
        {"12A4", DT_BCD, false, 0, 4, "The number is not a BCD value "},
    };
    for (const ConversionCase& c : cases) {
        // The template argument and the flag have to agree: the flag picks the conversion, which
        // stores its result through a pointer to a Value.
        Check<std::uint32_t>(c, true);
    }
}

TEST_F(CSarvelConversionTest, ShortValuesKeepTheirRangesAndCodes) {
    // Leading zeros do no harm here: twelve BCD digits with the value 1234 pass. The limits are
    // the edges of 16 bits: octal 177777 is 65535 and passes, 200000 is 65536 and does not. Very
    // long numbers are reported as out of range instead of wrapping. The out-of-range text ends
    // with a blank for signed and BCD values and without one for the others.
    const ConversionCase cases[] = {
        {"-32768", DT_SIGNED_DEC, true, 0x8000, 0, nullptr},
        {"32767", DT_SIGNED_DEC, true, 0x7FFF, 0, nullptr},
        {"-0", DT_SIGNED_DEC, true, 0, 0, nullptr},
        {"32768", DT_SIGNED_DEC, false, 0, 3, "The number is out of range. "},
        {"-32769", DT_SIGNED_DEC, false, 0, 3, "The number is out of range. "},
        {"-99999999999999999999", DT_SIGNED_DEC, false, 0, 3, "The number is out of range. "},
        {"5-3", DT_SIGNED_DEC, false, 0, 2, "The number is not a signed value "},
        {"9999", DT_BCD, true, 0x9999, 0, nullptr},
        {"000000001234", DT_BCD, true, 0x1234, 0, nullptr},
        {"10000", DT_BCD, false, 0, 3, "The number is out of range. "},
        {"100000000", DT_BCD, false, 0, 3, "The number is out of range. "},
        {"9A", DT_BCD, false, 0, 4, "The number is not a BCD value "},
        {"FFFF", DT_HEX, true, 0xFFFF, 0, nullptr},
        {"10000", DT_HEX, false, 0, 3, "The number is out of range."},
        {"G", DT_HEX, false, 0, 5, "The number is not a hex value "},
        {"177777", DT_OCTAL, true, 0xFFFF, 0, nullptr},
        {"200000", DT_OCTAL, false, 0, 3, "The number is out of range."},
        {"9", DT_OCTAL, false, 0, 6, "The number is not an octal value "},
        {"65535", DT_UNSIGNED_DEC, true, 0xFFFF, 0, nullptr},
        {"70000", DT_UNSIGNED_DEC, false, 0, 3, "The number is out of range."},
        {"99999999999999999999999", DT_UNSIGNED_DEC, false, 0, 3, "The number is out of range."},
        {"x", DT_UNSIGNED_DEC, false, 0, 7, "The number is not an unsigned value "},
        {"70000", 200, false, 0, 3, "The number is out of range."},
    };
    for (const ConversionCase& c : cases) {
        Check<std::uint16_t>(c, false);
    }
}

TEST_F(CSarvelConversionTest, EmptyTextsAndALoneMinusAreNotEntered) {
    // A lone minus counts as nothing entered in each format, even in unsigned decimal, where "-1"
    // is reported as a wrong character with code 7.
    for (const char* text : {"", "-"}) {
        // Runs through all five formats, which relies on signed decimal being the first enumerator
        // and octal the last.
        for (int type = DT_SIGNED_DEC; type <= DT_OCTAL; ++type) {
            // The same mistake has two codes: 1 from the 32-bit conversion and 8 from the 16-bit
            // one, each with its own text.
            Check<std::uint32_t>({text, type, false, 0, 1, "The number is not entered "}, true);
            Check<std::uint16_t>({text, type, false, 0, 8, "The number is an empty string "}, false);
        }
    }
    // The 32-bit conversion treats a null pointer as an empty text.
    Check<std::uint32_t>({nullptr, DT_HEX, false, 0, 1, "The number is not entered "}, true);
}

// Leading white space is skipped, trailing white space fails the character check, and a
// text of white space only is no number (BCD excepted, which reads it as 0).
TEST_F(CSarvelConversionTest, WhiteSpaceIsAllowedOnlyInFront) {
    struct Format {
        int type;
        // What the digits "42" mean in this format: 42 in decimal, 66 in hex or packed BCD, 34 in
        // octal.
        std::uint32_t fortyTwo;
        int code;
        const char* longCharacter;
        const char* shortCharacter;
        const char* longBlank;
        const char* shortBlank;
    };
    // The code is the same for a wrong character and a blank text, but the version 1.0 texts
    // differ by width and by cause, down to a full stop, a blank or the capital in "Hex". The null
    // texts in the BCD row mark the format that accepts a blank text.
    const Format formats[] = {
        {DT_SIGNED_DEC, 42, 2, "The number is not a signed value ", "The number is not a signed value ",
         "The number is not a signed value ", "The number is not a signed value "},
        {DT_UNSIGNED_DEC, 42, 7, "The number is not an unsigned value",
         "The number is not an unsigned value ", "The number is not an unsigned value",
         "The number is not an unsigned value "},
        {DT_BCD, 0x42, 4, "The number is not a BCD value ", "The number is not a BCD value ", nullptr,
         nullptr},
        {DT_HEX, 0x42, 5, "The number is not a hex value .", "The number is not a hex value ",
         "The number is not a hex value ", "The number is not a Hex value "},
        {DT_OCTAL, 042, 6, "The number is not an octal value", "The number is not an octal value ",
         "The number is not an octal value ", "The number is not an octal value "},
    };
    for (const Format& f : formats) {
        Check<std::uint32_t>({"  42", f.type, true, f.fortyTwo, 0, nullptr}, true);
        // Tabs and line feeds are skipped in front just like blanks.
        Check<std::uint16_t>({"\t\n42", f.type, true, f.fortyTwo, 0, nullptr}, false);
        // The white space behind the number is reported with the format's wrong-character code,
        // not as out of range.
        Check<std::uint32_t>({"42 ", f.type, false, 0, f.code, f.longCharacter}, true);
        Check<std::uint16_t>({"42\r", f.type, false, 0, f.code, f.shortCharacter}, false);
        // Becomes the expected result of the two checks below: true for BCD, with the value 0, and
        // false for the others.
        const bool blankIsZero = f.longBlank == nullptr;
        Check<std::uint32_t>({"   ", f.type, blankIsZero, 0, f.code, f.longBlank}, true);
        Check<std::uint16_t>({"   ", f.type, blankIsZero, 0, f.code, f.shortBlank}, false);
    }
}

TEST_F(CSarvelConversionTest, VersionOneShowsNothingWhileTheSwitchIsOff) {
    sarvel.messageSwitch = false;
    std::uint16_t value = 0;
    // A null last argument fits both builds. In version 2.0 it means that there is nowhere to put
    // the code, and the conversion still has to return false.
    CSarvel::ErrorArgument last = nullptr;
    EXPECT_FALSE(sarvel.StringtoValue("70000", &value, DT_UNSIGNED_DEC, last));
    EXPECT_FALSE(sarvel.StringtoLongValue("x", &value, DT_UNSIGNED_DEC, last));
    EXPECT_THAT(host.Boxes(), IsEmpty());
    // Switching on again affects later conversions only: the one text expected below belongs to
    // the next call, and the two failures before it are not shown afterwards.
    sarvel.messageSwitch = true;
    EXPECT_FALSE(sarvel.StringtoValue("70000", &value, DT_UNSIGNED_DEC, last));
    if constexpr (kShows) {
        EXPECT_THAT(host.Texts(), ElementsAre("The number is out of range."));
    } else {
        EXPECT_THAT(host.Boxes(), IsEmpty());
    }
}

struct TextCase {
    std::uint32_t value;
    int type;
    const char* shortText;
    const char* longText;
};

TEST_F(CSarvelConversionTest, ValuesPrintInTheirFormat) {
    // The short text is made from the lower 16 bits. So 0x80000000 prints as "0" when short, and
    // 0x8000 is -32768 as a 16-bit signed value but 32768 as a 32-bit one. An unknown type, here
    // 9, prints as unsigned decimal.
    const TextCase cases[] = {
        {0x1234, DT_BCD, "1234", "1234"},
        {0xFFFFFFFFu, DT_SIGNED_DEC, "-1", "-1"},
        {0x80000000u, DT_SIGNED_DEC, "0", "-2147483648"},
        {0x8000, DT_SIGNED_DEC, "-32768", "32768"},
        {0xFFFFFFFFu, DT_OCTAL, "177777", "37777777777"},
        {0xDEADBEEFu, DT_HEX, "BEEF", "DEADBEEF"},
        {0xFFFFFFFFu, DT_UNSIGNED_DEC, "65535", "4294967295"},
        {7, 9, "7", "7"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.longText);
        // The longest texts of the table, "-2147483648" and "37777777777", have 11 characters, so
        // the buffer needs at least 12 places with the terminator.
        char buffer[CSarvel::kTextBufferSize];
        // The cast drops the upper half on purpose; the long conversion below gets the whole value
        // and overwrites the same buffer.
        sarvel.ValuetoString(buffer, static_cast<std::uint16_t>(c.value), static_cast<DATA_TYPE>(c.type));
        EXPECT_STREQ(buffer, c.shortText);
        sarvel.LongValuetoString(buffer, c.value, static_cast<DATA_TYPE>(c.type));
        EXPECT_STREQ(buffer, c.longText);
    }
}

TEST_F(CSarvelConversionTest, PrintedValuesReadBackTheSame) {
    for (int type = DT_SIGNED_DEC; type <= DT_OCTAL; ++type) {
        // Zero, the two values around the sign bit, the largest value and two that are valid
        // packed BCD with different digits.
        for (std::uint32_t value : {0u, 1u, 0x1234u, 0x7FFFFFFFu, 0x80000000u, 0x99999999u, 0xFFFFFFFFu}) {
            // A value that is packed BCD survives the way to binary and back. One with a group
            // above 9 does not: 0x1F gives 25, and 25 gives 0x25. Of these values 0x7FFFFFFF and
            // 0xFFFFFFFF are skipped for that reason.
            if (type == DT_BCD && sarvel.BinaryToBCD(sarvel.BCDToBinary(value)) != value) {
                continue;  // not a packed BCD value
            }
            char buffer[CSarvel::kTextBufferSize];
            sarvel.LongValuetoString(buffer, value, static_cast<DATA_TYPE>(type));
            std::uint32_t back = 0;
            int error = 0;
            char spare[1] = {'\0'};
            const CSarvel::ErrorArgument last = LastArgument(error, spare);
            EXPECT_TRUE(sarvel.StringtoLongValue(buffer, &back, static_cast<DATA_TYPE>(type), last))
                << buffer;
            // The full 32 bits return in signed decimal as well: 0xFFFFFFFF prints as "-1" and
            // reads back as 0xFFFFFFFF.
            EXPECT_EQ(back, value) << buffer;
        }
    }
    EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(CSarvelConversionTest, PackedBcdConvertsBothWays) {
    // The largest number that eight BCD digits can hold.
    EXPECT_EQ(sarvel.BinaryToBCD(99999999), 0x99999999u);
    EXPECT_EQ(sarvel.BCDToBinary(0x99999999u), 99999999u);
    EXPECT_EQ(sarvel.BCDToBinary(0), 0u);
    EXPECT_EQ(sarvel.BinaryToBCD(0), 0u);
    EXPECT_EQ(sarvel.BinaryToBCD(1234), 0x1234u);
    // One ten plus 15 makes 25; there is no check for a digit above 9.
    EXPECT_EQ(sarvel.BCDToBinary(0x1F), 25u) << "groups above 9 are simply weighted";
    // 100000000 holds ten times ten million, and that ten lands in the top four bits as A.
    EXPECT_EQ(sarvel.BinaryToBCD(100000000), 0xA0000000u) << "above 99999999 the top count passes 9";
    // 4294967295 holds 429 times ten million with 4967295 left over. 429 does not fit four bits,
    // and 429 modulo 16 is 13, so the result is 0xD4967295.
    EXPECT_EQ(sarvel.BinaryToBCD(4294967295u), 429u * 0x10000000u + 0x4967295u) << "and the sum wraps";
}

TEST_F(CSarvelConversionTest, MaxNumberDigitsFollowsTheTable) {
    // One row for each type in enumerator order, with 16 bits on the left and 32 on the right. The
    // counts are those of the largest values: 65535 has five digits, 4294967295 has ten, and octal
    // 177777 has six.
    const int expected[5][2] = {{5, 10}, {5, 10}, {4, 8}, {4, 8}, {6, 11}};
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(sarvel.MaxNumberDigits(static_cast<DATA_TYPE>(type), DS_16BIT), expected[type][0]);
        EXPECT_EQ(sarvel.MaxNumberDigits(static_cast<DATA_TYPE>(type), DS_32BIT), expected[type][1]);
    }
    EXPECT_EQ(sarvel.MaxNumberDigits(DT_OCTAL, static_cast<DATA_SIZE>(7)), 11)
        << "any non-zero size is 32 bits";
    // An unknown type uses the unsigned row, in line with the conversions, which read type 9 the
    // same way.
    EXPECT_EQ(sarvel.MaxNumberDigits(static_cast<DATA_TYPE>(9), DS_16BIT), 5) << "read as unsigned";
    EXPECT_EQ(sarvel.MaxNumberDigits(static_cast<DATA_TYPE>(-1), DS_32BIT), 10) << "never outside the table";
}

TEST_F(CSarvelConversionTest, TagDataTypesHaveTheirKeysAndNames) {
    // The position in both lists is the enumerator's value, so a type added in the middle shifts
    // all that follow; BCD_INT_16, for one, has to stay at 8.
    const char* const keys[] = {"DISCRETE",       "SIGNED_INT_8",    "SIGNED_INT_16",   "SIGNED_INT_32",
                                "UNSIGNED_INT_8", "UNSIGNED_INT_16", "UNSIGNED_INT_32", "BCD_INT_8",
                                "BCD_INT_16",     "BCD_INT_32",      "FLOATING_PT_32",  "NOTHING",
                                "ASCII_STRING"};
    const char* const names[] = {"Discrete",       "Signed 8 bit",    "Signed 16 bit",        "Signed 32 bit",
                                 "Unsigned 8 bit", "Unsigned 16 bit", "Unsigned 32 bit",      "BCD 8 bit",
                                 "BCD 16 bit",     "BCD 32 bit",      "FloatingPoint 32 bit", "Nothing",
                                 "String"};
    // The loop below runs to a fixed 13, so a longer table has to fail here instead of leaving its
    // new rows unchecked.
    ASSERT_EQ(std::size(kTagDataTypeNames), 13u);
    for (int value = 0; value < 13; ++value) {
        const SarvelName* row = FindSarvelName(kTagDataTypeNames, value);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->key, keys[value]);
        EXPECT_STREQ(row->name, names[value]);
        // Compares the pointers: looking up by key has to find the very same row, not just an
        // equal one.
        EXPECT_EQ(FindSarvelNameByKey(kTagDataTypeNames, std::size(kTagDataTypeNames), keys[value]), row);
    }
    // One past the last value: an unknown value gives null, so callers have to test before they
    // read a name.
    EXPECT_EQ(FindSarvelName(kTagDataTypeNames, 13), nullptr);
    // "Discrete" is the display name, and it differs from the key "DISCRETE" in case alone. So
    // keys are compared exactly, and names are not searched.
    EXPECT_EQ(FindSarvelNameByKey(kTagDataTypeNames, std::size(kTagDataTypeNames), "Discrete"), nullptr);
    EXPECT_EQ(BCD_INT_16, 8);
    EXPECT_EQ(UNSIGNED_INT_32, 6);
    EXPECT_STREQ(FindSarvelName(kDataTypeNames, DT_OCTAL)->key, "DT_OCTAL");
    EXPECT_STREQ(FindSarvelName(kDataSizeNames, DS_32BIT)->key, "DS_32BIT");
}

}  // namespace
}  // namespace vq
