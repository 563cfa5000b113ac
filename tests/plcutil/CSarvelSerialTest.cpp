// Serial-setting codes and lists, checksums, the common address error texts and the PLC
// compatibility rules, run against both builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ComboBox.h"
#include "platform/ScriptedHost.h"
#include "plcutil/CSarvel.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// GoogleTest builds a fresh fixture for each test, so an application type or switch set in one
// test doesn't carry over to the next.
class CSarvelSerialTest : public ::testing::Test {
protected:
    ScriptedHost host;
    ScopedHost scope{host};
    CSarvel sarvel;
};

// Describes one setting: codes 0 to count - 1 map to themselves and anything else becomes
// fallback. The two functions work in plain int, so eight different enum types can go through the
// same loop.
struct EnumCase {
    const char* name;
    int count;
    int fallback;
    std::function<int(CSarvel&, unsigned char)> toValue;
    std::function<int(CSarvel&, int)> toByte;
};

TEST_F(CSarvelSerialTest, ByteCodesEqualTheValuesAndEverythingElseGivesTheDefault) {
    const EnumCase cases[] = {
        {"baud", 6, 3, [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoBaudEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertBaudrateEnumtoUnsignedChar(BAUD_ENUM(v))); }},
        {"parity", 3, 0,
         [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoParityEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertParityEnumtoUnsignedChar(PARITY_ENUM(v))); }},
        {"stop", 2, 0, [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoStopEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertStopEnumtoUnsignedChar(STOP_ENUM(v))); }},
        {"data", 2, 0, [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoDataEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertDataEnumtoUnsignedChar(DATA_ENUM(v))); }},
        {"wiring", 3, 0, [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoRS232Enum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertRS232EnumtoUnsignedChar(RS232_422_485(v))); }},
        {"rts", 2, 0,
         [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoControlRTSEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertControlRTSEnumtoUnsignedChar(CONTROL_RTS(v))); }},
        {"cts", 2, 0,
         [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoRequireCTSEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertRequireCTSEnumtoUnsignedChar(REQUIRE_CTS(v))); }},
        {"checksum", 2, 0,
         [](CSarvel& s, unsigned char b) { return int(s.ConvertUnsignedChartoChecksumEnum(b)); },
         [](CSarvel& s, int v) { return int(s.ConvertChecksumEnumtoUnsignedChar(PLCCHECKSUM_TYPE(v))); }},
    };
    for (const EnumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
        // would not end. For baud, with six codes and fallback 3, byte 5 gives 5 and byte 6 gives
        // 3.
        for (int byte = 0; byte < 256; ++byte) {
            const int expected = byte < c.count ? byte : c.fallback;
            ASSERT_EQ(c.toValue(sarvel, static_cast<unsigned char>(byte)), expected) << byte;
        }
        // Covers both edges of the range and values that don't fit a byte. For parity the values
        // are -1, 0, 2, 3, 255 and 1000: 0 and 2 come back unchanged and the other four give 0. A
        // bare cast to a byte would turn -1 into 255 instead.
        for (int value : {-1, 0, c.count - 1, c.count, 255, 1000}) {
            const int expected = value >= 0 && value < c.count ? value : c.fallback;
            EXPECT_EQ(c.toByte(sarvel, value), expected) << value;
        }
    }
    // The loop compares numbers alone. These lines tie the numbers to the enumerators, so
    // reordering an enum fails here: 7 is past the six baud codes and gives fallback 3, which has
    // to be BAUD_9600.
    EXPECT_EQ(sarvel.ConvertUnsignedChartoBaudEnum(7), BAUD_9600);
    EXPECT_EQ(sarvel.ConvertBaudrateEnumtoUnsignedChar(BAUD_38400), 5);
    EXPECT_EQ(sarvel.ConvertUnsignedChartoParityEnum(3), PARITY_NONE);
    EXPECT_EQ(sarvel.ConvertUnsignedChartoParityEnum(2), PARITY_EVEN);
}

TEST_F(CSarvelSerialTest, ListsAreRefilledWithTheTextsInValueOrder) {
    ComboBox list;
    // A leftover entry with a selection shows that filling the list empties it first and leaves
    // nothing selected. The same list then goes through the other fill methods, each replacing the
    // previous contents.
    list.AddString("old");
    list.SetCurSel(0);
    sarvel.InsertParityinCombo(list);
    EXPECT_THAT(list.Items(), ElementsAre("None", "Odd", "Even"));
    EXPECT_EQ(list.GetCurSel(), -1);
    sarvel.InsertStopbitsinCombo(list);
    EXPECT_THAT(list.Items(), ElementsAre("One", "Two"));
    sarvel.InsertDatabitsInCombo(list);
    EXPECT_THAT(list.Items(), ElementsAre("Seven", "Eight"));
    sarvel.InsertRS232422485inComboBox(list);
    EXPECT_THAT(list.Items(), ElementsAre("RS 232", "RS 422", "RS 485"));
    sarvel.InsertChecksumTypeInCombo(list);
    EXPECT_THAT(list.Items(), ElementsAre("BCC", "CRC"));
    // The list still holds the checksum texts here, and the call must leave entries that aren't
    // baud rates alone.
    sarvel.RemoveUnwantedBaudRates(list);
    EXPECT_THAT(list.Items(), ElementsAre("BCC", "CRC"));
}

// The rate is an int rather than a BAUD_ENUM so that a row can hold 9, a value outside the six
// rates.
struct BaudCase {
    int appType;
    int rate;
    std::vector<std::string> items;
    const char* selected;
};

TEST_F(CSarvelSerialTest, TheBaudRateListDependsOnTheApplicationType) {
    const std::vector<std::string> full = {"1200", "2400", "4800", "9600", "19200", "38400"};
    const std::vector<std::string> shortList = {"2400", "4800", "9600", "19200"};
    // Types 0 and 1 get six rates, while 2 and -1 get four. The preselected rate when the
    // requested one isn't available differs too: rate 9 on the full list selects 4800, but 1200 or
    // 38400 on the short list selects 9600.
    const BaudCase cases[] = {
        {0, BAUD_1200, full, "1200"},
        {1, BAUD_38400, full, "38400"},
        {0, 9, full, "4800"},
        {2, BAUD_1200, shortList, "9600"},
        {2, BAUD_38400, shortList, "9600"},
        {2, BAUD_19200, shortList, "19200"},
        {-1, BAUD_2400, shortList, "2400"},
    };
    for (const BaudCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.appType) + "/" + std::to_string(c.rate));
        sarvel.SetAppType(c.appType);
        ComboBox list;
        sarvel.InsertAndSelectBaudrateinCombo(list, static_cast<BAUD_ENUM>(c.rate));
        EXPECT_THAT(list.Items(), ElementsAreArray(c.items));
        // The selection is compared by text because a rate's position depends on the list: 19200
        // is at index 4 in the full list and at index 3 in the short one.
        EXPECT_EQ(list.GetLBText(list.GetCurSel()), c.selected);
    }
    EXPECT_THAT(host.Boxes(), IsEmpty());
}

TEST_F(CSarvelSerialTest, TheRateIsReadBackByItsText) {
    ComboBox list;
    // Reading a list falls back to 19200, unlike the byte conversion, whose fallback is 9600.
    EXPECT_EQ(sarvel.GetBaudrateFromCombo(list), BAUD_19200) << "an empty list";
    list.AddString("9600");
    list.AddString("57600");
    EXPECT_EQ(sarvel.GetBaudrateFromCombo(list), BAUD_9600) << "nothing selected: the first entry";
    list.SetCurSel(1);
    EXPECT_EQ(sarvel.GetBaudrateFromCombo(list), BAUD_19200) << "no rate text matches";
    for (int rate = BAUD_1200; rate <= BAUD_38400; ++rate) {
        // Type 0 offers all six rates. With the short list, 1200 and 38400 would be replaced by
        // 9600 on selection and the round trip would not return them.
        sarvel.SetAppType(0);
        sarvel.InsertAndSelectBaudrateinCombo(list, static_cast<BAUD_ENUM>(rate));
        EXPECT_EQ(sarvel.GetBaudrateFromCombo(list), rate);
    }
}

TEST_F(CSarvelSerialTest, ChecksumsMatchTheirCheckValues) {
    const unsigned char digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const unsigned char pair[] = {0x01, 0x02};
    // A starting value that no expected result equals makes it visible that the call wrote
    // something, even when it wrote zero.
    std::uint16_t result = 0x5555;
    sarvel.CalculateChecksum(CHECKSUM_CRC16, digits, 9, &result);
    // 0x31C3 is the well-known check value of CRC-16/XMODEM for the digits 1 to 9. The array has
    // no terminating zero, so the length is 9.
    EXPECT_EQ(result, 0x31C3);
    sarvel.CalculateChecksum(CHECKSUM_BLOCK_CHECK, pair, 2, &result);
    // The low byte holds the check of the data and the high byte its complement: 0x01 and 0x02
    // give 0x03, whose complement is 0xFC. With no data the low byte is 0x00 and the high byte
    // 0xFF, hence 0xFF00 below.
    EXPECT_EQ(result, 0xFC03);
    sarvel.CalculateChecksum(CHECKSUM_CRC16, digits, 0, &result);
    EXPECT_EQ(result, 0);
    sarvel.CalculateChecksum(CHECKSUM_BLOCK_CHECK, digits, 0, &result);
    EXPECT_EQ(result, 0xFF00);
    result = 0x5555;
    sarvel.CalculateChecksum(0, digits, 9, &result);
    EXPECT_EQ(result, 0) << "an unknown type still writes its result";
    // The call before left zero, so the marker has to be set again to show that type 3 writes its
    // result as well.
    result = 0x5555;
    sarvel.CalculateChecksum(3, digits, 9, &result);
    EXPECT_EQ(result, 0);
    sarvel.CalculateChecksum(CHECKSUM_CRC16, nullptr, 9, &result);
    EXPECT_EQ(result, 0) << "no data counts as none";
    // With no place for a result there is nothing to compare; the call just has to return
    // normally.
    sarvel.CalculateChecksum(CHECKSUM_CRC16, digits, 9, nullptr);
}

TEST_F(CSarvelSerialTest, AddressErrorsShowTheCommonTextsWithTheExclamationIcon) {
    // Indexed by error code. The number inside a text isn't the code: code 5 shows T02_7, code 6
    // shows T02_5 and code 7 shows T02_6. Codes 0, 3 and 8 share one text.
    const char* const texts[] = {
        "Error T02_3:  Invalid Address.",
        "Error T02_1:  Invalid Unit Number.",
        "Error T02_2:  Invalid Address Type.",
        "Error T02_3:  Invalid Address.",
        "Error T02_4:  Invalid Bit Number.",
        "Error T02_7:  Address type does not match Tag data type, or the address is invalid.",
        "Error T02_5:  Address is not Word Aligned (Even address is required).",
        "Error T02_6:  Address is not Word Aligned (Odd address is required).",
        "Error T02_3:  Invalid Address.",
    };
    for (int code = 0; code <= 8; ++code) {
        sarvel.DisplayDLLErrorStrings(code);
    }
    // A negative code gets the same invalid address text as code 3, and makes the tenth box after
    // the nine from the loop.
    sarvel.DisplayDLLErrorStrings(-5);
    const auto boxes = host.Boxes();
    ASSERT_THAT(boxes, SizeIs(10));
    for (int code = 0; code <= 8; ++code) {
        EXPECT_EQ(boxes[code].text, texts[code]) << code;
        EXPECT_EQ(boxes[code].flags, unsigned(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(boxes[9].text, texts[3]);
    // The error texts obey the message switch, so the count has to stay at ten.
    sarvel.messageSwitch = false;
    sarvel.DisplayDLLErrorStrings(1);
    EXPECT_THAT(host.Boxes(), SizeIs(10)) << "nothing while the switch is off";
}

// The new PLC comes first and the current one second, the same order as the function arguments.
// Swapping the pairs asks about the opposite conversion.
struct CompatibilityCase {
    std::uint8_t newMfg, newModel, curMfg, curModel;
    bool compatible;
};

TEST_F(CSarvelSerialTest, CompatibilityFollowsTheTableWithoutAsking) {
    // Row {31, 1, 33, 2, true} reads: a project for 33/2 may become one for 31/1. Equal pairs are
    // not compatible by default: 1/6 to itself is accepted, while 1/5, 31/2 and 34/1 to themselves
    // are refused.
    const CompatibilityCase cases[] = {
        {1, 4, 1, 9, true},    {1, 1, 1, 8, true},    {1, 9, 1, 1, true},    {1, 4, 1, 6, false},
        {1, 6, 1, 6, true},    {1, 6, 1, 4, false},   {1, 5, 1, 5, false},   {31, 1, 31, 1, true},
        {31, 1, 33, 2, true},  {31, 1, 33, 3, false}, {31, 2, 33, 1, true},  {31, 2, 31, 2, false},
        {31, 2, 33, 3, false}, {33, 7, 31, 2, true},  {33, 0, 33, 1, true},  {33, 7, 33, 3, false},
        {39, 1, 35, 1, false}, {34, 1, 34, 1, false}, {35, 1, 39, 1, false}, {32, 1, 31, 1, false},
    };
    for (const CompatibilityCase& c : cases) {
        // The conversion to text also keeps the ids readable, since a std::uint8_t sent straight
        // to a stream prints as a character.
        SCOPED_TRACE(std::to_string(c.newMfg) + "," + std::to_string(c.newModel) + " <- " +
                     std::to_string(c.curMfg) + "," + std::to_string(c.curModel));
        EXPECT_EQ(sarvel.IsPLCConvertible(c.newMfg, c.newModel, c.curMfg, c.curModel), c.compatible);
        // The exported function has to agree with the method on every row.
        EXPECT_EQ(IsConvertiblePLC(c.newMfg, c.newModel, c.curMfg, c.curModel), c.compatible);
    }
    EXPECT_THAT(host.Boxes(), IsEmpty());
    EXPECT_THAT(host.Failures(), IsEmpty());
}

// New 31 with current 31 model 3: version 2.0 asks (whatever the message switch says),
// version 1.0 simply refuses.
TEST_F(CSarvelSerialTest, TheDirectLogicQuestionIsAskedOnlyByVersionTwo) {
    sarvel.messageSwitch = false;
    const std::uint8_t newModels[] = {1, 2};
    for (std::uint8_t model : newModels) {
        for (int answer : {IDYES, IDNO}) {
            // Drops the boxes and answers of the previous round, so the count of one below belongs
            // to this round alone.
            host.Clear();
            // The test is not a template, so the branch not taken is still compiled.
            // ConversionQuestion therefore has to be declared in both builds.
            if constexpr (SarvelBuild::kAsksConversionQuestion) {
                host.AnswerBox(answer, CSarvel::ConversionQuestion());
                EXPECT_EQ(sarvel.IsPLCConvertible(31, model, 31, 3), answer == IDYES);
                ASSERT_THAT(host.Boxes(), SizeIs(1));
                EXPECT_EQ(host.Boxes()[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
            } else {
                EXPECT_FALSE(sarvel.IsPLCConvertible(31, model, 31, 3));
                EXPECT_THAT(host.Boxes(), IsEmpty());
            }
            EXPECT_THAT(host.Failures(), IsEmpty());
        }
    }
    host.Clear();
    if constexpr (SarvelBuild::kAsksConversionQuestion) {
        // An answer is scripted just for the build that will ask. The exported function must then
        // return true after yes in version 2.0 and false, without a question, in version 1.0.
        host.AnswerBox(IDYES);
    }
    EXPECT_EQ(IsConvertiblePLC(31, 1, 31, 3), SarvelBuild::kAsksConversionQuestion);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(CSarvelSerialTest, TheQuestionTextIsExact) {
    EXPECT_STREQ(
        CSarvel::ConversionQuestion(),
        "Addresses of type X,T,GX,V(0-377) will be converted as is.  But, these addresses are Read Only "
        "Addresses in DirectLogic Modbus (Koyo Addressing format).\n\nIf you have associated any touch "
        "objects (Numeric Entry, Pushbutton, etc.), you must reassign the addresses.\n\nDo you want to "
        "continue the conversion?");
}

}  // namespace
}  // namespace vq
