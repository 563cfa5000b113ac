// Address texts in both forms through ValidatePlc, canonical texts through ReBuildAddress,
// the order of encoded addresses and the extra flag checks, all through the exports.
#include <string>
#include <vector>

#include "MerrowFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Win32 message box flags, written as the numbers the boxes are compared with.
constexpr unsigned kNoIcon = 0x00;
constexpr unsigned kExclamation = 0x30;
constexpr unsigned kInformation = 0x40;

// Box texts are compared exactly, so near twins must stay apart: the tables below also spell out
// "Invalid address", "Invalid Address" and "Invalid Address " with a trailing blank.
const char* const kConverting =
    "Error T02_3:  Invalid Address (Error Converting Think and Do Address to Modbus Address).";
const char* const kMapEntry = "Error T02_3:  Invalid Address (Not getting correct string from T&D map file).";
const char* const kIndex = "Error T02_3:  Invalid Address (Invalid Merrow Index).";
const char* const kType = "Error T02_2:  Invalid Address Type";
const char* const kRebuild = "Error T02_3:  Invalid Address (Unable to rebuild the address).";

using MerrowAddress = MerrowFixture;

// The bytes are station, area, offset high, offset low and a last byte, 0 in these cases. Area 0
// holds the coils O and F, 1 the inputs I, 3 the registers N, C, S and FP. Inputs report access 1;
// coils and inputs report discrete 1.
struct ValidCase {
    std::string text;
    EncodedAddress bytes;
    std::int32_t access;
    std::int32_t discrete;
    std::string canonical;
};

// Offsets start at 1, and each register name has its own base and width: C12 is 1 + 12 = 0x000D,
// FP1023 is 2049 + 2 * 1023 = 0x0FFF, N5 is 4097 + 2 * 5 = 0x100B and S191 is 6145 + 20 * 191 =
// 0x26ED. Among the coils, F starts at 4097, right after O4095.
TEST_F(MerrowAddress, ValidTextsEncodeAndRebuild) {
    const std::string longTail(300, 'z');
    const ValidCase cases[] = {
        {"1-N5", {1, 3, 0x10, 0x0B, 0}, 0, 0, "1-N5"},
        {"1-n5", {1, 3, 0x10, 0x0B, 0}, 0, 0, "1-N5"},
        {"01-N5", {1, 3, 0x10, 0x0B, 0}, 0, 0, "1-N5"},
        {"0-c12", {0, 3, 0x00, 0x0D, 0}, 0, 0, "0-C12"},
        {"1-C2047", {1, 3, 0x08, 0x00, 0}, 0, 0, "1-C2047"},
        {"1-N1024", {1, 3, 0x18, 0x01, 0}, 0, 0, "1-S0"},
        {"1-S191", {1, 3, 0x26, 0xED, 0}, 0, 0, "1-S191"},
        {"1-fp0", {1, 3, 0x08, 0x01, 0}, 0, 0, "1-FP0"},
        {"1-FP1023", {1, 3, 0x0F, 0xFF, 0}, 0, 0, "1-FP1023"},
        {"1-O0", {1, 0, 0x00, 0x01, 0}, 0, 1, "1-O0"},
        {"1-O4096", {1, 0, 0x10, 0x01, 0}, 0, 1, "1-F0"},
        {"1-F4095", {1, 0, 0x20, 0x00, 0}, 0, 1, "1-F4095"},
        {"247-I0", {247, 1, 0x00, 0x01, 0}, 1, 1, "247-I0"},
        {"1-I6143", {1, 1, 0x18, 0x00, 0}, 1, 1, "1-I6143"},
        {"  2-N5", {2, 3, 0x10, 0x0B, 0}, 0, 0, "2-N5"},
        // Tag map entries: code in the second field, index in the third, station 0.
        {"C,5,12,x,", {0, 3, 0x00, 0x0D, 0}, 0, 0, "0-C12"},
        {",7,10,", {0, 3, 0x10, 0x15, 0}, 0, 0, "0-N10"},
        {"A,7,10,0,", {0, 3, 0x10, 0x15, 0}, 0, 0, "0-N10"},
        {"x,1,3,", {0, 1, 0x00, 0x04, 0}, 1, 1, "0-I3"},
        // Everything after the fifth comma is cut before the length check.
        {"x,5,1,a,b," + longTail, {0, 3, 0x00, 0x02, 0}, 0, 0, "0-C1"},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const AddressResult result = module_.Validate(c.text, VQ_UNSIGNED_INT_16);
        ASSERT_TRUE(result.valid);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.access, c.access);
        EXPECT_EQ(result.discrete, c.discrete);
        EXPECT_EQ(result.itemCount, 1);
        // The rebuilt text need not equal the input: N1024 lands on 4097 + 2 * 1024 = 6145, where
        // S begins, and comes back as S0. O4096 comes back as F0 in the same way.
        EXPECT_EQ(module_.Rebuild(result.bytes), c.canonical);
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// Boxes stand in the order shown: where there are two, the specific reason comes first and the
// failed conversion second.
struct RefusedCase {
    std::string text;
    std::vector<ShownBox> boxes;
};

// Text without a dash is read as a tag map entry, so a bare N5 gets the map message. Stations 248,
// 1000 and 70000 are each refused with a different text. Both overlong texts have 256 characters,
// and their messages differ in the final period. S192 would start at 6145 + 20 * 192 = 9985, a
// legal register, but no S name reaches that far, so the rebuild step refuses it.
TEST_F(MerrowAddress, RefusedTextsShowTheirMessagesInOrderAndLeaveInfoAlone) {
    const RefusedCase cases[] = {
        {"1-C2048", {{kIndex, kNoIcon}, {kConverting, kNoIcon}}},
        {"1-O8192", {{"Error T02_3:  Invalid address", kNoIcon}}},
        {"1-I9999", {{"Error T02_3:  Invalid Address", kNoIcon}}},
        {"248-N5", {{"Error T02_1:  Invalid Station Number", kNoIcon}}},
        {"1000-N5", {{"Error T02_1:  Invalid station number", kNoIcon}}},
        {"1-NNN5", {{kType, kExclamation}, {kConverting, kNoIcon}}},
        {"1-X5", {{kType, kExclamation}, {kConverting, kNoIcon}}},
        {"1-5", {{kType, kExclamation}, {kConverting, kNoIcon}}},
        {"1-N123456", {{"Error T02_3:  Invalid Address", kExclamation}, {kConverting, kNoIcon}}},
        {"1-N5/3", {{"The number is not an unsigned value", kInformation}, {kConverting, kNoIcon}}},
        {"1-N", {{"The number is not entered ", kInformation}, {kConverting, kNoIcon}}},
        {"-N5", {{"The number is an empty string ", kInformation}, {kConverting, kNoIcon}}},
        {"70000-N5", {{"The number is out of range.", kInformation}, {kConverting, kNoIcon}}},
        {"C,5,12", {{kMapEntry, kNoIcon}, {kConverting, kNoIcon}}},
        {"N5", {{kMapEntry, kNoIcon}, {kConverting, kNoIcon}}},
        {"", {{kMapEntry, kNoIcon}, {kConverting, kNoIcon}}},
        {"x,99,1,", {{kMapEntry, kNoIcon}, {kConverting, kNoIcon}}},
        {"x,5,2048,", {{kIndex, kNoIcon}, {kConverting, kNoIcon}}},
        {"x,a,1,", {{"The number is not an unsigned value ", kInformation}, {kConverting, kNoIcon}}},
        {"x,7,,", {{"The number is an empty string ", kInformation}, {kConverting, kNoIcon}}},
        {"1-N" + std::string(253, '1'),
         {{"Error T02_3:  Invalid Address (Length of address string exceeds maximum possible address "
           "length).",
           kNoIcon},
          {kConverting, kNoIcon}}},
        {std::string(256, 'x'),
         {{"Error T02_3:  Invalid Address (Length of address string exceeds maximum possible address length)",
           kNoIcon},
          {kConverting, kNoIcon}}},
        // Modbus numbers past 65535 name no element; they are not folded onto the coils.
        {"1-N30720", {{kIndex, kNoIcon}, {kConverting, kNoIcon}}},
        {"1-O65535", {{kIndex, kNoIcon}, {kConverting, kNoIcon}}},
        {"x,22,65535,", {{kIndex, kNoIcon}, {kConverting, kNoIcon}}},
        // Valid Modbus addresses without a canonical Think & Do name.
        {"1-I6144", {{kRebuild, kNoIcon}}},
        {"1-I20000", {{kRebuild, kNoIcon}}},
        {"1-S192", {{kRebuild, kNoIcon}}},
        {"1-I34101", {{kRebuild, kNoIcon}}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        host_.Clear();
        const AddressResult loud = module_.Validate(c.text, VQ_UNSIGNED_INT_16);
        EXPECT_FALSE(loud.valid);
        // The info structure held -1 in these fields before the call, so finding -1 again proves
        // that a refusal writes nothing into them.
        EXPECT_EQ(loud.access, -1);
        EXPECT_EQ(loud.discrete, -1);
        EXPECT_EQ(loud.itemCount, -1);
        EXPECT_THAT(Shown(), ElementsAreArray(c.boxes));

        host_.Clear();
        EXPECT_FALSE(module_.Validate(c.text, VQ_UNSIGNED_INT_16, /*quiet=*/true).valid);
        EXPECT_THAT(host_.Boxes(), IsEmpty());
    }
}

// A quiet call must not leave the messages switched off for the calls after it. Each quiet export
// is therefore followed by a loud ValidatePlc in the same module instance.
TEST_F(MerrowAddress, QuietCallsLeaveTheMessagesOn) {
    EXPECT_FALSE(module_.Validate("1-X5", VQ_UNSIGNED_INT_16, /*quiet=*/true).valid);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_FALSE(module_.Validate("1-X5", VQ_UNSIGNED_INT_16).valid);
    EXPECT_EQ(host_.Boxes().size(), 2u);

    host_.Clear();
    // Area 4 would show the address type box in a loud call, so the silence here comes from the
    // quiet flag.
    EXPECT_FALSE(module_.Rebuild({1, 4, 0, 1, 0}, /*quiet=*/true));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
    EXPECT_FALSE(module_.Validate("248-N5", VQ_UNSIGNED_INT_16).valid);
    EXPECT_THAT(host_.Texts(), ElementsAreArray({"Error T02_1:  Invalid Station Number"}));
}

struct RebuildCase {
    EncodedAddress bytes;
    const char* text;  // nullptr: refused
    std::vector<ShownBox> boxes;
};

// Station 255 yields a text without a station prefix, while 248 is refused without a box. Offsets
// run from 1 up to a limit per area: register 0x2710 (10000) and input 0x2001 (8193) are past it.
// Area 2 passes as a type but has no names, and register 0x100C lies between N5 at 0x100B and N6
// at 0x100D, so both fail only when the name is sought.
TEST_F(MerrowAddress, RebuildGivesCanonicalTextsOrItsMessage) {
    const RebuildCase cases[] = {
        {{1, 3, 0x10, 0x0B, 0}, "1-N5", {}},
        {{0, 3, 0x00, 0x06, 0}, "0-C5", {}},
        {{255, 0, 0x10, 0x02, 0}, "F1", {}},
        {{255, 3, 0x26, 0xED, 0}, "S191", {}},
        {{1, 4, 0, 1, 0}, nullptr, {{"Error T02_2:  Invalid Address Type", kNoIcon}}},
        {{1, 3, 0, 0, 0}, nullptr, {{"Error T02_3:  Invalid Address ", kNoIcon}}},
        {{1, 3, 0x27, 0x10, 0}, nullptr, {{"Error T02_3:  Invalid Address ", kNoIcon}}},
        {{1, 1, 0x20, 0x01, 0}, nullptr, {{"Error T02_3:  Invalid Address ", kNoIcon}}},
        {{248, 3, 0, 1, 0}, nullptr, {}},
        {{1, 2, 0, 1, 0}, nullptr, {{kRebuild, kNoIcon}}},
        {{1, 3, 0x10, 0x0C, 0}, nullptr, {{kRebuild, kNoIcon}}},  // inside N5's second word
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "refused");
        host_.Clear();
        const auto text = module_.Rebuild(c.bytes);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_FALSE(text);
        }
        EXPECT_THAT(Shown(), ElementsAreArray(c.boxes));
    }
}

// The buffers start filled with letters to tell a cleared text from an untouched one: a failed
// rebuild empties the text but leaves the spare buffer as it was.
TEST_F(MerrowAddress, RebuildClearsTheTextAndRefusesNullArguments) {
    EncodedAddress bytes{1, 4, 0, 1, 0};
    PLC_ADDRESS_INFO info{bytes.data(), 0, 0, 1};
    std::vector<char> text(VQ_ADDRESS_TEXT_SIZE, 'x');
    std::vector<char> spare(VQ_ADDRESS_TEXT_SIZE, 's');
    EXPECT_FALSE(module_.ReBuildAddressWithOutMsg(&info, text.data(), spare.data()));
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(spare[0], 's');

    PLC_ADDRESS_INFO empty{nullptr, 0, 0, 1};
    // These calls go through the exports that show messages, so the empty box list at the end
    // proves that null arguments are refused silently.
    EXPECT_FALSE(module_.ReBuildAddress(&empty, text.data(), spare.data()));
    EXPECT_FALSE(module_.ReBuildAddress(nullptr, text.data(), spare.data()));
    EXPECT_FALSE(module_.ReBuildAddress(&info, nullptr, spare.data()));
    EXPECT_FALSE(module_.ValidatePlc(nullptr, "1-N5", 0, VQ_UNSIGNED_INT_16));
    // With a null text the info keeps its null pointer and its -1, so no address block was handed
    // out that the caller would have to release.
    PLC_ADDRESS_INFO untouched{nullptr, -1, -1, -1};
    EXPECT_FALSE(module_.ValidatePlc(&untouched, nullptr, 0, VQ_UNSIGNED_INT_16));
    EXPECT_EQ(untouched.encoded, nullptr);
    EXPECT_EQ(untouched.access, -1);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// Going by the cases, flagA demands that the given access equal the one the address reports, 0 for
// N and 1 for I. flagB demands a discrete type for coils and inputs and another type for
// registers. With both set, both must hold.
struct FlagCase {
    const char* text;
    std::int32_t access;
    std::int32_t dataType;
    std::int32_t flagA;
    std::int32_t flagB;
    bool valid;
};

TEST_F(MerrowAddress, FlagChecksRefuseSilentlyAndAllocateNothing) {
    const FlagCase cases[] = {
        {"1-N5", 0, VQ_DISCRETE, 0, 0, true},  // no flags: nothing else looked at
        {"1-N5", 2, VQ_DISCRETE, 0, 0, true},         {"1-N5", 0, VQ_DISCRETE, 0, 1, false},
        {"1-N5", 0, VQ_UNSIGNED_INT_16, 0, 1, true},  {"1-N5", 0, VQ_BCD_INT_32, 0, 1, true},
        {"1-O0", 0, VQ_DISCRETE, 0, 1, true},         {"1-O0", 0, VQ_BCD_INT_16, 0, 1, false},
        {"1-I0", 1, VQ_DISCRETE, 0, 1, true},         {"1-N5", 0, VQ_UNSIGNED_INT_16, 1, 0, true},
        {"1-N5", 1, VQ_UNSIGNED_INT_16, 1, 0, false}, {"1-I0", 1, VQ_DISCRETE, 1, 0, true},
        {"1-I0", 0, VQ_DISCRETE, 1, 0, false},        {"1-I0", 1, VQ_DISCRETE, 1, 1, true},
        {"1-I0", 1, VQ_UNSIGNED_INT_16, 1, 1, false},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " access " << c.access << " type " << c.dataType
                                          << " flags " << c.flagA << c.flagB);
        // The call is not quiet, so the missing boxes below come from the flag checks themselves.
        const AddressResult result = module_.Validate(c.text, c.dataType, false, c.access, c.flagA, c.flagB);
        EXPECT_EQ(result.valid, c.valid);
        if (!c.valid) {
            EXPECT_EQ(result.access, -1);  // info as the caller left it, no block
            EXPECT_EQ(result.bytes, EncodedAddress{});
        }
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// The first field that differs decides, from left to right: coil 0x2000 sorts before input 1
// because area 0 is below area 1. The offset is compared with its high byte first, so 0x0100 (256)
// comes after 0x00FF (255) although its low byte is smaller.
TEST_F(MerrowAddress, CompareOrdersByStationAreaOffsetAndLastByte) {
    struct Case {
        EncodedAddress a;
        EncodedAddress b;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{1, 3, 0x10, 0x0B, 0}, {1, 3, 0x10, 0x0B, 0}, 0},
        {{0, 3, 0x10, 0x0B, 0}, {1, 0, 0x00, 0x01, 0}, -1},
        {{0x80, 0, 0, 1, 0}, {0x7F, 3, 0xFF, 0xFF, 9}, 1},  // bytes compare unsigned
        {{1, 0, 0x20, 0x00, 0}, {1, 1, 0x00, 0x01, 0}, -1},
        {{1, 3, 0x01, 0x00, 0}, {1, 3, 0x00, 0xFF, 0}, 1},  // offset as one 16-bit number
        {{1, 3, 0x00, 0x02, 0}, {1, 3, 0x00, 0x03, 0}, -1},
        {{1, 3, 0x00, 0x02, 1}, {1, 3, 0x00, 0x02, 0}, 1},
        {{255, 0, 0, 1, 0}, {247, 3, 0x27, 0x0F, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module_.CompareMapStrings(c.a.data(), c.b.data()), c.expected);
        // Swapping the arguments must flip the sign, and the results are exactly -1, 0 or 1, not
        // just any negative or positive number.
        EXPECT_EQ(module_.CompareMapStrings(c.b.data(), c.a.data()), -c.expected);
    }
}

}  // namespace
}  // namespace vq::test
