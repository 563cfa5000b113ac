// Address texts through ValidatePlc / ReBuildAddress / CompareMapStrings of the loaded module.
#include <cstdio>
#include <cstring>

#include "DanvikTestFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::int32_t kWord = VQ_UNSIGNED_INT_16;

constexpr const char* kT02_3 = "Error T02_3:  Invalid Address.";
constexpr const char* kT02_7 =
    "Error T02_7:  Address type does not match Tag data type, or the address is invalid.";
constexpr const char* kUnsupported = "This tag data type is not supported by Emerson controls.";
constexpr const char* kNotUnsigned = "The number is not an unsigned value.";
constexpr unsigned kStop = MB_ICONSTOP;
constexpr unsigned kNoIcon = 0;

struct AddressCase {
    const char* text;
    std::int32_t dataType;
    bool valid;
    EncodedAddress bytes;         // when valid
    std::int32_t discrete;        // when valid
    const char* canonical;        // when valid
    std::vector<Shown> messages;  // when refused
};

const std::vector<AddressCase>& AddressCases() {
    static const std::vector<AddressCase> cases = {
        {"12-0105", kWord, true, {1, 2, 1, 5, 255}, 0, "12-0105", {}},
        {"0105", kWord, true, {255, 255, 1, 5, 255}, 0, "0105", {}},
        {"105", kWord, true, {255, 255, 1, 5, 255}, 0, "0105", {}},
        {"12-0105XYZ", kWord, true, {1, 2, 1, 5, 255}, 0, "12-0105", {}},
        {"12-0105-7", kWord, true, {1, 2, 1, 5, 255}, 0, "12-0105", {}},
        {"10-0105", kWord, true, {1, 0, 1, 5, 255}, 0, "10-0105", {}},
        {"99-9999", kWord, true, {9, 9, 99, 99, 255}, 0, "99-9999", {}},
        {"12-000", kWord, true, {1, 2, 0, 0, 255}, 0, "12-0000", {}},
        {"0000", VQ_SIGNED_INT_32, true, {255, 255, 0, 0, 255}, 0, "0000", {}},
        {"12-0105", VQ_DISCRETE, true, {1, 2, 1, 5, 0}, 1, "12-0105", {}},
        {"0105", VQ_FLOATING_PT_32, true, {255, 255, 1, 5, 255}, 0, "0105", {}},
        // Prefix and digit faults.
        {"1-0105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"123-0105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"-0105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"0105-12", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"12-01050", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"12-01", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"12-", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"12-A105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"02-0105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {" 0105", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        {"01050", kWord, false, {}, 0, "", {{kT02_3, kStop}}},
        // A prefix character that is no number: the conversion text first.
        {"A1-0105", kWord, false, {}, 0, "", {{kNotUnsigned, kStop}, {kT02_3, kStop}}},
        {"1A-0105", kWord, false, {}, 0, "", {{kNotUnsigned, kStop}, {kT02_3, kStop}}},
        {"1 -0105", kWord, false, {}, 0, "", {{kNotUnsigned, kStop}, {kT02_3, kStop}}},
        {"+1-0105", kWord, false, {}, 0, "", {{kNotUnsigned, kStop}, {kT02_3, kStop}}},
        // Data types without a Unidrive form, checked before the text.
        {"12-0105", VQ_BCD_INT_16, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"12-0105", VQ_BCD_INT_8, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"12-0105", VQ_BCD_INT_32, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"12-0105", VQ_ASCII_STRING, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"A1-0105", VQ_BCD_INT_16, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"12-0105", 13, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
        {"12-0105", -1, false, {}, 0, "", {{kUnsupported, kNoIcon}, {kT02_7, kStop}}},
    };
    return cases;
}

std::string Describe(const AddressCase& c) {
    return std::string("'") + c.text + "' type " + std::to_string(c.dataType);
}

TEST_F(DanvikTest, AddressTextsGiveTheirBytesCanonicalTextAndMessages) {
    for (const AddressCase& c : AddressCases()) {
        SCOPED_TRACE(Describe(c));
        const AddressResult result = module_.Validate(c.text, c.dataType);
        EXPECT_EQ(result.valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(result.bytes, c.bytes);
            EXPECT_EQ(result.access, VQ_ACCESS_READ_WRITE);
            EXPECT_EQ(result.discrete, c.discrete);
            EXPECT_EQ(result.itemCount, 1);
            EXPECT_EQ(module_.Rebuild(result.bytes), std::optional<std::string>(c.canonical));
        }
        EXPECT_THAT(TakeShown(), ElementsAreArray(c.messages));
    }
}

TEST_F(DanvikTest, QuietValidationGivesTheSameResultsAndShowsNothing) {
    for (const AddressCase& c : AddressCases()) {
        SCOPED_TRACE(Describe(c));
        const AddressResult quiet = module_.Validate(c.text, c.dataType, /*quiet=*/true);
        EXPECT_THAT(TakeShown(), IsEmpty());
        const AddressResult loud = module_.Validate(c.text, c.dataType);
        EXPECT_EQ(quiet.valid, loud.valid);
        EXPECT_EQ(quiet.bytes, loud.bytes);
        EXPECT_EQ(quiet.discrete, loud.discrete);
        // The switch is on again after the quiet call.
        EXPECT_EQ(TakeShown().size(), c.messages.size());
    }
}

TEST_F(DanvikTest, AccessAndFlagsDoNotChangeTheResult) {
    for (std::int32_t access : {0, 1, 2, 7}) {
        for (std::int32_t flag : {0, 1}) {
            const AddressResult result = module_.Validate("12-0105", kWord, false, access, flag, flag);
            EXPECT_TRUE(result.valid);
            EXPECT_EQ(result.access, VQ_ACCESS_READ_WRITE);
        }
    }
}

TEST_F(DanvikTest, RefusedAddressLeavesTheRecordUnchanged) {
    std::uint8_t previous[5] = {9, 9, 9, 9, 9};
    for (const char* text : {"1-0105", "A1-0105"}) {
        PLC_ADDRESS_INFO info{previous, 7, 8, 9};
        EXPECT_FALSE(module_.ValidatePlcWithOutMsg(&info, text, 0, kWord, 0, 0));
        EXPECT_EQ(info.encoded, previous);
        EXPECT_EQ(info.access, 7);
        EXPECT_EQ(info.discrete, 8);
        EXPECT_EQ(info.itemCount, 9);
    }
    PLC_ADDRESS_INFO info{previous, 7, 8, 9};
    EXPECT_FALSE(module_.ValidatePlcWithOutMsg(&info, "12-0105", 0, VQ_BCD_INT_16, 0, 0));
    EXPECT_EQ(info.encoded, previous);
}

TEST_F(DanvikTest, NullArgumentsAreRefusedAsInvalidAddresses) {
    PLC_ADDRESS_INFO info{nullptr, -1, -1, -1};
    EXPECT_FALSE(module_.ValidatePlc(nullptr, "12-0105", 0, kWord));
    EXPECT_FALSE(module_.ValidatePlc(&info, nullptr, 0, kWord));
    EXPECT_EQ(info.encoded, nullptr);
    char text[VQ_ADDRESS_TEXT_SIZE];
    EXPECT_FALSE(module_.ReBuildAddress(nullptr, text, text));
    EXPECT_FALSE(module_.ReBuildAddress(&info, text, text));
    EXPECT_EQ(text[0], '\0');
    std::uint8_t bytes[5] = {1, 2, 1, 5, 255};
    PLC_ADDRESS_INFO rebuilt{bytes, 0, 0, 1};
    EXPECT_FALSE(module_.ReBuildAddress(&rebuilt, nullptr, nullptr));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kT02_3, kStop}, Shown{kT02_3, kStop}, Shown{kT02_3, kStop},
                                         Shown{kT02_3, kStop}, Shown{kT02_3, kStop}));
    EXPECT_FALSE(module_.ReBuildAddressWithOutMsg(&info, text, text));
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(DanvikTest, QuietRebuildTurnsMessagesOnAgain) {
    ASSERT_EQ(module_.Rebuild({1, 2, 1, 5, 255}, /*quiet=*/true), std::optional<std::string>("12-0105"));
    EXPECT_FALSE(module_.Validate("1-0105", kWord).valid);
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kT02_3, kStop}));
}

TEST_F(DanvikTest, RebuildWritesGroupAndUnitOnlyWhenGivenAndIgnoresTheBitByte) {
    const struct {
        EncodedAddress bytes;
        const char* text;
    } cases[] = {
        {{1, 2, 1, 5, 255}, "12-0105"},
        {{255, 255, 1, 5, 255}, "0105"},
        {{1, 2, 1, 5, 0}, "12-0105"},
        {{9, 0, 99, 0, 7}, "90-9900"},
        // Only one of the two given (no address of ours looks like this): written as stored.
        {{3, 255, 1, 5, 255}, "3-0105"},
        {{255, 4, 1, 5, 255}, "4-0105"},
        // Bytes out of every range still fit the buffer.
        {{200, 254, 255, 254, 255}, "200254-255254"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(module_.Rebuild(c.bytes), std::optional<std::string>(c.text));
    }
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(DanvikTest, RebuildClearsTheWholeTextBuffer) {
    std::uint8_t bytes[5] = {255, 255, 1, 5, 255};
    PLC_ADDRESS_INFO info{bytes, 0, 0, 1};
    std::vector<char> text(VQ_ADDRESS_TEXT_SIZE, 'x');
    std::vector<char> spare(VQ_ADDRESS_TEXT_SIZE, 's');
    ASSERT_TRUE(module_.ReBuildAddress(&info, text.data(), spare.data()));
    EXPECT_STREQ(text.data(), "0105");
    EXPECT_TRUE(std::all_of(text.begin() + 4, text.end(), [](char c) { return c == '\0'; }));
    EXPECT_TRUE(std::all_of(spare.begin(), spare.end(), [](char c) { return c == 's'; }));
}

// Every menu and parameter, with and without a prefix, as word and as discrete, and every
// group and unit with one number: the rebuilt text validates again to the same bytes.
TEST_F(DanvikTest, RebuiltTextsValidateToTheSameBytesOverTheWholeAddressSpace) {
    auto roundTrip = [this](const std::string& text, std::int32_t dataType) {
        const AddressResult first = module_.Validate(text, dataType, /*quiet=*/true);
        if (!first.valid) {
            ADD_FAILURE() << "'" << text << "' refused";
            return;
        }
        const std::optional<std::string> rebuilt = module_.Rebuild(first.bytes, /*quiet=*/true);
        if (!rebuilt) {
            ADD_FAILURE() << "'" << text << "' not rebuilt";
            return;
        }
        const AddressResult second = module_.Validate(*rebuilt, dataType, /*quiet=*/true);
        if (!second.valid || second.bytes != first.bytes || second.discrete != first.discrete) {
            ADD_FAILURE() << "'" << text << "' -> '" << *rebuilt << "' does not validate to the same bytes";
        }
    };
    char text[16];
    for (int menu = 0; menu <= 99; ++menu) {
        for (int parameter = 0; parameter <= 99; ++parameter) {
            for (std::int32_t dataType : {kWord, static_cast<std::int32_t>(VQ_DISCRETE)}) {
                std::snprintf(text, sizeof text, "%02d%02d", menu, parameter);
                roundTrip(text, dataType);
                std::snprintf(text, sizeof text, "12-%02d%02d", menu, parameter);
                roundTrip(text, dataType);
            }
        }
    }
    for (int group = 1; group <= 9; ++group) {
        for (int unit = 0; unit <= 9; ++unit) {
            std::snprintf(text, sizeof text, "%d%d-105", group, unit);
            roundTrip(text, kWord);
        }
    }
    EXPECT_THAT(TakeShown(), IsEmpty());
}

TEST_F(DanvikTest, EveryGroupAndUnitEncodesAsItsDigits) {
    char text[16];
    for (int group = 0; group <= 9; ++group) {
        for (int unit = 0; unit <= 9; ++unit) {
            std::snprintf(text, sizeof text, "%d%d-4321", group, unit);
            const AddressResult result = module_.Validate(text, kWord, /*quiet=*/true);
            SCOPED_TRACE(text);
            EXPECT_EQ(result.valid, group != 0);
            if (result.valid) {
                EXPECT_EQ(result.bytes, (EncodedAddress{static_cast<std::uint8_t>(group),
                                                        static_cast<std::uint8_t>(unit), 43, 21, 255}));
            }
        }
    }
}

TEST_F(DanvikTest, EveryDataTypeButBcdAndStringIsAccepted) {
    for (std::int32_t dataType = VQ_DISCRETE; dataType <= VQ_ASCII_STRING; ++dataType) {
        SCOPED_TRACE(dataType);
        const bool unsupported = dataType == VQ_BCD_INT_8 || dataType == VQ_BCD_INT_16 ||
                                 dataType == VQ_BCD_INT_32 || dataType == VQ_ASCII_STRING;
        EXPECT_EQ(module_.Validate("12-0105", dataType, /*quiet=*/true).valid, !unsupported);
    }
}

EncodedAddress Encoded(DriverModule& module, const char* text, std::int32_t dataType = kWord) {
    const AddressResult result = module.Validate(text, dataType, /*quiet=*/true);
    EXPECT_TRUE(result.valid) << text;
    return result.bytes;
}

TEST_F(DanvikTest, CompareOrdersByGroupMenuParameterAndBitButNotUnit) {
    const struct {
        const char* a;
        std::int32_t aType;
        const char* b;
        std::int32_t bType;
        std::int32_t expected;
    } cases[] = {
        {"12-0105", kWord, "13-0105", kWord, 0},  {"12-0105", kWord, "19-0105", kWord, 0},
        {"12-0105", kWord, "12-0106", kWord, -1}, {"12-0106", kWord, "12-0105", kWord, 1},
        {"12-0199", kWord, "12-0200", kWord, -1}, {"12-9900", kWord, "22-0000", kWord, -1},
        {"0105", kWord, "92-0105", kWord, 1},     {"12-0105", VQ_DISCRETE, "12-0105", kWord, -1},
        {"12-0105", kWord, "12-0105", kWord, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const EncodedAddress a = Encoded(module_, c.a, c.aType);
        const EncodedAddress b = Encoded(module_, c.b, c.bType);
        EXPECT_EQ(module_.CompareMapStrings(a.data(), b.data()), c.expected);
        EXPECT_EQ(module_.CompareMapStrings(b.data(), a.data()), -c.expected);
    }
}

TEST_F(DanvikTest, CompareOfMissingAddressesDoesNotCrash) {
    const EncodedAddress a = Encoded(module_, "12-0105");
    EXPECT_EQ(module_.CompareMapStrings(nullptr, nullptr), 0);
    EXPECT_EQ(module_.CompareMapStrings(nullptr, a.data()), -1);
    EXPECT_EQ(module_.CompareMapStrings(a.data(), nullptr), 1);
}

}  // namespace
}  // namespace vq::test
