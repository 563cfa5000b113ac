// Address checks, encoding, canonical text and messages of the IDEC module, through its
// exports only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "IdecFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::int32_t kDiscrete = VQ_DISCRETE;
constexpr std::int32_t kU16 = VQ_UNSIGNED_INT_16;
constexpr std::int32_t kS16 = VQ_SIGNED_INT_16;
constexpr std::int32_t kB16 = VQ_BCD_INT_16;
constexpr std::int32_t kU32 = VQ_UNSIGNED_INT_32;
constexpr std::int32_t kB32 = VQ_BCD_INT_32;
constexpr std::int32_t kRO = VQ_ACCESS_READ_ONLY;
constexpr std::int32_t kRW = VQ_ACCESS_READ_WRITE;

// A text the module accepts under the given PLC model and data type, with all that it must report
// and the text that rebuilding must give.
struct ValidCase {
    const char* text;
    std::int32_t dataType;
    bool microSmart;
    EncodedAddress bytes;
    std::int32_t access;
    // 1 when the address is a single bit, which includes a D register with a bit number; 0 for a
    // word.
    std::int32_t discrete;
    const char* canonical;
};

// The number is stored as the plain decimal value of its digits, even for bit types: Q307 gives
// 0x01, 0x33, which is 256 + 51 = 307. Lower case, leading zeros, a blank before the station and
// letters after the number are accepted but vanish from the canonical text. I, TC, CC and M8080 to
// M8157 are read-only, the other rows read-write.
const ValidCase kValid[] = {
    {"D100", kU16, false, {255, 3, 0, 100, 255}, kRW, 0, "D100"},
    {"d100", kU16, false, {255, 3, 0, 100, 255}, kRW, 0, "D100"},
    {"D100XYZ", kU16, false, {255, 3, 0, 100, 255}, kRW, 0, "D100"},
    {"D0100", kB16, false, {255, 3, 0, 100, 255}, kRW, 0, "D100"},
    {"D100", kB32, false, {255, 3, 0, 100, 255}, kRW, 0, "D100"},
    {"D1299", kU32, false, {255, 3, 0x05, 0x13, 255}, kRW, 0, "D1299"},
    {"D1299", kU16, true, {255, 3, 0x05, 0x13, 255}, kRW, 0, "D1299"},
    {"D2000", kU16, true, {255, 3, 0x07, 0xD0, 255}, kRW, 0, "D2000"},
    {"5-D2000", kU16, true, {5, 3, 0x07, 0xD0, 255}, kRW, 0, "5-D2000"},
    {"D8199", kU16, true, {255, 3, 0x20, 0x07, 255}, kRW, 0, "D8199"},
    {"31-D100", kU16, false, {31, 3, 0, 100, 255}, kRW, 0, "31-D100"},
    {"0-D0", kU16, false, {0, 3, 0, 0, 255}, kRW, 0, "0-D0"},
    {"05-D7", kU16, false, {5, 3, 0, 7, 255}, kRW, 0, "5-D7"},
    {" 5-D7", kU16, false, {5, 3, 0, 7, 255}, kRW, 0, "5-D7"},
    {"D100/5", kDiscrete, false, {255, 3, 0, 100, 5}, kRW, 1, "D100/5"},
    {"D10/15", kDiscrete, false, {255, 3, 0, 10, 15}, kRW, 1, "D10/15"},
    {"2-d10/07", kDiscrete, false, {2, 3, 0, 10, 7}, kRW, 1, "2-D10/7"},
    {"I17", kDiscrete, false, {255, 0, 0, 17, 255}, kRO, 1, "I17"},
    {"i0", kDiscrete, false, {255, 0, 0, 0, 255}, kRO, 1, "I0"},
    {"Q307", kDiscrete, false, {255, 1, 0x01, 0x33, 255}, kRW, 1, "Q307"},
    {"M1277", kDiscrete, false, {255, 2, 0x04, 0xFD, 255}, kRW, 1, "M1277"},
    {"M8077", kDiscrete, true, {255, 2, 0x1F, 0x8D, 255}, kRW, 1, "M8077"},
    {"M8080", kDiscrete, true, {255, 2, 0x1F, 0x90, 255}, kRO, 1, "M8080"},
    {"M8157", kDiscrete, true, {255, 2, 0x1F, 0xDD, 255}, kRO, 1, "M8157"},
    {"TP99", kB16, false, {255, 4, 0, 99, 255}, kRW, 0, "TP99"},
    {"tc5", kU16, false, {255, 5, 0, 5, 255}, kRO, 0, "TC5"},
    {"CP0", kS16, false, {255, 6, 0, 0, 255}, kRW, 0, "CP0"},
    {"Cc99", kU16, false, {255, 7, 0, 99, 255}, kRO, 0, "CC99"},
};

// Also ties the two entries together: the bytes that Validate returns, not those of the table, are
// handed to Rebuild.
TEST_F(IdecTest, ValidAddressesEncodeAndRebuildCanonically) {
    for (const ValidCase& c : kValid) {
        // The model is state inside the module that outlives a call, and the valid ranges depend
        // on it, so each row sets it before validating.
        SetPlcModel(c.microSmart ? 1 : 0);
        const AddressResult result = module_.Validate(c.text, c.dataType);
        ASSERT_TRUE(result.valid) << c.text;
        EXPECT_THAT(result.bytes, ElementsAreArray(c.bytes)) << c.text;
        EXPECT_EQ(result.access, c.access) << c.text;
        EXPECT_EQ(result.discrete, c.discrete) << c.text;
        EXPECT_EQ(result.itemCount, 1) << c.text;
        EXPECT_EQ(module_.Rebuild(result.bytes), std::optional<std::string>(c.canonical)) << c.text;
        EXPECT_THAT(TakeBoxes(), IsEmpty()) << c.text;
    }
}

// A text the module refuses, with the boxes it must show in their order. Where a part cannot be
// read as a number, the conversion message comes first and the address error second.
struct InvalidCase {
    const char* text;
    std::int32_t dataType;
    bool microSmart;
    std::vector<ShownBox> boxes;
};

// D65636 is 65536 + 100: cut to 16 bits it would pass as D100, so the range must be checked on the
// full value. D12345678901 does not even fit 32 bits and brings a conversion box as well. "I18"
// with a word type shows kT3 and not kT7, so a bad number is reported ahead of a wrong data type.
// "A1-D1" brings two boxes, while the longer station parts of "123-D1" and "D100-5" bring kT1
// alone.
const InvalidCase kInvalid[] = {
    {"D2000", kU16, false, {Stop(kT3)}},
    {"D8200", kU16, true, {Stop(kT3)}},
    {"D1300", kU16, false, {Stop(kT3)}},
    {"D65636", kU16, true, {Stop(kT3)}},
    {"D12345678901", kU16, false, {Stop(kOutOfRange), Stop(kT3)}},
    {"M8157", kDiscrete, false, {Stop(kT3)}},
    {"M8080", kDiscrete, false, {Stop(kT3)}},
    {"M8078", kDiscrete, true, {Stop(kT3)}},
    {"M8160", kDiscrete, true, {Stop(kT3)}},
    {"M1278", kDiscrete, true, {Stop(kT3)}},
    {"Q310", kDiscrete, false, {Stop(kT3)}},
    {"I17", kU16, false, {Stop(kT7)}},
    {"I17", kB16, false, {Stop(kT7)}},
    {"I17", kU32, false, {Stop(kT7)}},
    {"I18", kDiscrete, false, {Stop(kT3)}},
    {"I18", kU16, false, {Stop(kT3)}},
    {"TC5", kB32, false, {Stop(kT7)}},
    {"TC5", kU32, false, {Stop(kT7)}},
    {"TC5", kDiscrete, false, {Stop(kT7)}},
    {"TP100", kS16, false, {Stop(kT3)}},
    {"32-D100", kU16, false, {Stop(kT1)}},
    {"123-D1", kU16, false, {Stop(kT1)}},
    {"-D1", kU16, false, {Stop(kEmptyString), Stop(kT1)}},
    {"A1-D1", kU16, false, {Stop(kNotUnsigned), Stop(kT1)}},
    {"D100-5", kU16, false, {Stop(kT1)}},
    {"D100/5", kU16, false, {Stop(kT4)}},
    {"D100/16", kDiscrete, false, {Stop(kT4)}},
    {"D100/123", kDiscrete, false, {Stop(kT4)}},
    {"D100/", kDiscrete, false, {Stop(kEmptyString), Stop(kT4)}},
    {"D100/x", kDiscrete, false, {Stop(kNotUnsigned), Stop(kT4)}},
    {"D100", kDiscrete, false, {Stop(kT3)}},
    {"Q0/1", kDiscrete, false, {Stop(kT3)}},
    {"Q0/1", kU16, false, {Stop(kT7)}},
    {"TP5/1", kU16, false, {Stop(kT3)}},
    {"X100", kU16, false, {Stop(kT2)}},
    {"DX100", kU16, false, {Stop(kT2)}},
    {"1D100", kU16, false, {Stop(kT2)}},
    {"", kU16, false, {Stop(kT2)}},
    {"5-", kU16, false, {Stop(kT2)}},
    {"D", kU16, false, {Stop(kNotEntered), Stop(kT3)}},
    {"TP", kU16, false, {Stop(kNotEntered), Stop(kT3)}},
};

TEST_F(IdecTest, InvalidAddressesShowTheirMessagesInOrderAndChangeNothing) {
    for (const InvalidCase& c : kInvalid) {
        SetPlcModel(c.microSmart ? 1 : 0);
        const AddressResult result = module_.Validate(c.text, c.dataType);
        EXPECT_FALSE(result.valid) << c.text;
        // A refused text must leave these results at -1, so that a caller cannot take them for a
        // real access or item count.
        EXPECT_EQ(result.access, -1) << c.text;
        EXPECT_EQ(result.discrete, -1) << c.text;
        EXPECT_EQ(result.itemCount, -1) << c.text;
        // The matcher compares in order, so the same boxes in another order fail.
        EXPECT_THAT(TakeBoxes(), ElementsAreArray(c.boxes)) << c.text;
    }
}

// Repeats both tables with messages off: the decision and the bytes must not depend on whether
// boxes may be shown.
TEST_F(IdecTest, QuietValidationGivesTheSameResultsAndShowsNothing) {
    for (const ValidCase& c : kValid) {
        SetPlcModel(c.microSmart ? 1 : 0);
        const AddressResult result = module_.Validate(c.text, c.dataType, true);
        EXPECT_TRUE(result.valid) << c.text;
        EXPECT_THAT(result.bytes, ElementsAreArray(c.bytes)) << c.text;
    }
    for (const InvalidCase& c : kInvalid) {
        SetPlcModel(c.microSmart ? 1 : 0);
        EXPECT_FALSE(module_.Validate(c.text, c.dataType, true).valid) << c.text;
    }
    EXPECT_THAT(TakeBoxes(), IsEmpty());
}

// Being quiet must end with the call. Each loud call after a quiet one shows exactly one box, so
// the flag is neither left set nor is the suppressed message kept for later. Rebuild is tested
// separately, with the unknown type code 9.
TEST_F(IdecTest, MessagesComeBackAfterEachQuietCall) {
    EXPECT_FALSE(module_.Validate("X1", kU16, true).valid);
    EXPECT_FALSE(module_.Validate("X1", kU16).valid);
    EXPECT_THAT(TakeBoxes(), ElementsAre(Stop(kT2)));

    EXPECT_FALSE(module_.Rebuild({255, 9, 0, 0, 255}, true).has_value());
    EXPECT_FALSE(module_.Validate("32-D1", kU16).valid);
    EXPECT_THAT(TakeBoxes(), ElementsAre(Stop(kT1)));
}

// Calls the export directly to pass the arguments that Validate does not offer. TC5 is read-only
// and must be reported so, although write-only access is asked for.
TEST_F(IdecTest, FlagArgumentsAndAccessAreIgnored) {
    PLC_ADDRESS_INFO info{nullptr, -1, -1, -1};
    ASSERT_TRUE(module_.ValidatePlc(&info, "TC5", VQ_ACCESS_WRITE_ONLY, kU16, 1, 1));
    EXPECT_EQ(info.access, kRO);
    // On success the encoded bytes are left to the caller, who releases them with free.
    std::free(info.encoded);
}

TEST_F(IdecTest, MissingArgumentsFailWithoutCrashing) {
    EXPECT_FALSE(module_.ValidatePlc(nullptr, "D100", 0, kU16));
    PLC_ADDRESS_INFO info{nullptr, -1, -1, -1};
    EXPECT_FALSE(module_.ValidatePlc(&info, nullptr, 0, kU16));
    // The failed call must not set the pointer, so there is nothing to release.
    EXPECT_EQ(info.encoded, nullptr);
    char text[VQ_ADDRESS_TEXT_SIZE];
    // Here the info itself is present but its encoded pointer is still null; the calls below leave
    // out the info and then the output text.
    EXPECT_FALSE(module_.ReBuildAddress(&info, text, nullptr));
    EXPECT_FALSE(module_.ReBuildAddress(nullptr, text, nullptr));
    EncodedAddress bytes{255, 3, 0, 1, 255};
    PLC_ADDRESS_INFO given{bytes.data(), 0, 0, 1};
    EXPECT_FALSE(module_.ReBuildAddress(&given, nullptr, nullptr));
    // Only the return values count here: boxes shown for missing arguments are dropped without a
    // check.
    TakeBoxes();
}

// Encoded bytes and the text they must give under a PLC model. These rows include bytes that no
// valid text encodes to.
struct RebuildCase {
    EncodedAddress bytes;
    bool microSmart;
    const char* text;  // nullptr: refused with boxes
    std::vector<ShownBox> boxes;
};

// Station 0 is a real station and gives "0-I0", while 255 gives no prefix and 254 is refused.
// 0x07, 0xD0 is 2000, so the same bytes are D2000 on MicroSmart and an error on Micro3/3C. A bit
// number on a Q address is refused with kT4 here, whereas the text "Q0/1" is refused with kT3.
const RebuildCase kRebuild[] = {
    {{255, 3, 0, 100, 255}, false, "D100", {}},
    {{5, 3, 0x07, 0xD0, 255}, true, "5-D2000", {}},
    {{255, 3, 0x07, 0xD0, 255}, true, "D2000", {}},
    {{255, 3, 0x07, 0xD0, 255}, false, nullptr, {Stop(kT3)}},
    {{255, 3, 0, 10, 15}, false, "D10/15", {}},
    {{255, 2, 0x1F, 0xDD, 255}, true, "M8157", {}},
    {{0, 0, 0, 0, 255}, false, "0-I0", {}},
    {{31, 7, 0, 99, 255}, false, "31-CC99", {}},
    {{32, 3, 0, 1, 255}, false, nullptr, {Stop(kT1)}},
    {{254, 3, 0, 1, 255}, false, nullptr, {Stop(kT1)}},
    {{255, 8, 0, 1, 255}, false, nullptr, {Stop(kT2)}},
    {{255, 2, 0x04, 0xFE, 255}, true, nullptr, {Stop(kT3)}},
    {{255, 4, 0, 100, 255}, false, nullptr, {Stop(kT3)}},
    {{255, 3, 0, 1, 16}, false, nullptr, {Stop(kT4)}},
    {{255, 1, 0, 1, 3}, false, nullptr, {Stop(kT4)}},
};

TEST_F(IdecTest, RebuildWritesTheCanonicalTextOrShowsWhyNot) {
    for (const RebuildCase& c : kRebuild) {
        SetPlcModel(c.microSmart ? 1 : 0);
        const auto text = module_.Rebuild(c.bytes);
        const std::string label = c.text != nullptr ? c.text : "refused";
        if (c.text != nullptr) {
            EXPECT_EQ(text, std::optional<std::string>(c.text)) << label;
        } else {
            EXPECT_FALSE(text.has_value()) << label;
        }
        EXPECT_THAT(TakeBoxes(), ElementsAreArray(c.boxes)) << label;
        // The quiet call must agree with the loud one in both outcomes, refusal included.
        EXPECT_EQ(module_.Rebuild(c.bytes, true), text) << label;
        EXPECT_THAT(TakeBoxes(), IsEmpty()) << label;
    }
}

// The buffer starts full of 'x', so a byte that the module leaves alone shows up in the count.
// "D100" takes four characters, and the remaining VQ_ADDRESS_TEXT_SIZE - 4 must all be zero.
TEST_F(IdecTest, RebuildClearsTheWholeTextBuffer) {
    EncodedAddress bytes{255, 3, 0, 100, 255};
    PLC_ADDRESS_INFO info{bytes.data(), 0, 0, 1};
    std::vector<char> text(VQ_ADDRESS_TEXT_SIZE, 'x');
    ASSERT_TRUE(module_.ReBuildAddress(&info, text.data(), nullptr));
    EXPECT_EQ(std::string(text.data()), "D100");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), VQ_ADDRESS_TEXT_SIZE - 4);

    // The info still points at these bytes, so changing the type to the unknown code 99 is enough
    // to make the next call fail. The whole buffer must be zero then, leaving no old text to be
    // taken for a result.
    bytes[1] = 99;
    std::fill(text.begin(), text.end(), 'x');
    ASSERT_FALSE(module_.ReBuildAddressWithOutMsg(&info, text.data(), nullptr));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\0'), VQ_ADDRESS_TEXT_SIZE);
}

// The bytes are compared from first to last as unsigned values. Since 255 stands for a missing
// station or bit, an address without a station sorts after all with one, and a word after its own
// bits.
TEST_F(IdecTest, CompareOrdersByStationTypeNumberAndBit) {
    struct Case {
        EncodedAddress a;
        EncodedAddress b;
        std::int32_t order;
    };
    const Case cases[] = {
        {{255, 3, 0, 100, 255}, {255, 3, 0, 101, 255}, -1},  // D100 < D101
        {{255, 1, 0, 100, 255}, {255, 3, 0, 100, 255}, -1},  // Q100 < D100
        {{31, 3, 0, 100, 255}, {255, 3, 0, 100, 255}, -1},   // with station < without
        {{0, 3, 0, 100, 255}, {31, 3, 0, 100, 255}, -1},     // station 0 < 31
        {{255, 3, 0, 255, 255}, {255, 3, 1, 0, 255}, -1},    // 255 < 256, unsigned
        {{255, 3, 0, 100, 1}, {255, 3, 0, 100, 2}, -1},      // bit 1 < bit 2
        {{255, 3, 0, 100, 15}, {255, 3, 0, 100, 255}, -1},   // a bit < the word
        {{255, 3, 0x07, 0xD0, 255}, {255, 3, 0x07, 0xD0, 255}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(module_.CompareMapStrings(c.a.data(), c.b.data()), c.order);
        // Swapping the arguments must turn the sign around; sorting needs this to give a stable
        // order.
        EXPECT_EQ(module_.CompareMapStrings(c.b.data(), c.a.data()), -c.order);
        EXPECT_EQ(module_.CompareMapStrings(c.a.data(), c.a.data()), 0);
    }
    // A null address sorts before a real one, and two nulls are equal.
    const EncodedAddress d100{255, 3, 0, 100, 255};
    EXPECT_EQ(module_.CompareMapStrings(nullptr, d100.data()), -1);
    EXPECT_EQ(module_.CompareMapStrings(d100.data(), nullptr), 1);
    EXPECT_EQ(module_.CompareMapStrings(nullptr, nullptr), 0);
}

}  // namespace
}  // namespace vq::test
