// Over the whole address space: every type with every 16-bit number, every bit of every
// D register, every station: what ValidatePlc encodes, ReBuildAddress turns into a text
// that ValidatePlc accepts again with the same bytes, and ReBuildAddress accepts exactly
// the encodings ValidatePlc can produce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "IdecFixture.h"

namespace vq::test {
namespace {

// One row per address type, with the number of valid addresses under each PLC model. The counts
// are worked out apart from the module, so they catch an error that encoding and rebuilding share.
struct TypeSpace {
    const char* name;
    // The second byte of the encoded address.
    std::uint8_t code;
    // Selects the data type to check with: VQ_DISCRETE for bit types, VQ_UNSIGNED_INT_16 for the
    // others.
    bool bit;
    // In bit types the last digit runs only from 0 to 7. For I, 0 to 307 covers the tens 0 to 30,
    // so 31 * 8 = 248 numbers are valid.
    int standardCount;    // valid numbers, Micro3/3C
    int microSmartCount;  // valid numbers, MicroSmart
};

// Bit types use eight numbers per ten: I and Q 0-307, M 0-1277 (+8000-8077, 8080-8157);
// D 0-1299 (+2000-8199); timers and counters 0-99.
const TypeSpace kTypes[] = {
    {"I", 0, true, 31 * 8, 31 * 8},
    {"Q", 1, true, 31 * 8, 31 * 8},
    {"M", 2, true, 128 * 8, 128 * 8 + 16 * 8},
    {"D", 3, false, 1300, 1300 + 6200},
    {"TP", 4, false, 100, 100},
    {"TC", 5, false, 100, 100},
    {"CP", 6, false, 100, 100},
    {"CC", 7, false, 100, 100},
};

// Builds the expected encoding with the high byte of the number first: 1299 becomes 0x05, 0x13.
// Station 255 means that the text names no station, and bit 255 that it names no bit. The number
// must fit 16 bits, since higher bits are dropped.
EncodedAddress Bytes(std::uint8_t station, std::uint8_t code, std::uint32_t number, std::uint8_t bit) {
    return {station, code, static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number & 0xFF),
            bit};
}

// Runs each test once per PLC model: the parameter is true for MicroSmart and false for Micro3/3C.
// All checks here are quiet, so the tests also expect that no box was shown.
class IdecAddressSpaceTest : public IdecTest, public ::testing::WithParamInterface<bool> {
protected:
    // Checks one text that ValidatePlc accepted: its bytes, and that the rebuilt text is
    // the same text and encodes to the same bytes again.
    void ExpectRoundTrip(const std::string& text, std::int32_t dataType, const EncodedAddress& expected) {
        const AddressResult first = module_.Validate(text, dataType, true);
        // A failed ASSERT leaves only this helper, so the calling loop goes on with its next
        // address.
        ASSERT_TRUE(first.valid) << text;
        ASSERT_EQ(first.bytes, expected) << text;
        const auto rebuilt = module_.Rebuild(first.bytes, true);
        ASSERT_TRUE(rebuilt.has_value()) << text;
        // Holds only for texts that are already canonical, so callers pass upper case, no leading
        // zeros and nothing after the address.
        ASSERT_EQ(*rebuilt, text);
        const AddressResult again = module_.Validate(*rebuilt, dataType, true);
        ASSERT_TRUE(again.valid) << text;
        ASSERT_EQ(again.bytes, first.bytes) << text;
        ASSERT_EQ(again.access, first.access) << text;
        ASSERT_EQ(again.discrete, first.discrete) << text;
    }
};

// For each type and each 16-bit number, Validate and Rebuild must make the same decision, and
// accepted numbers must also survive the round trip.
TEST_P(IdecAddressSpaceTest, EveryNumberOfEveryType) {
    const bool microSmart = GetParam();
    SetPlcModel(microSmart ? 1 : 0);
    for (const TypeSpace& type : kTypes) {
        const std::int32_t dataType = type.bit ? VQ_DISCRETE : VQ_UNSIGNED_INT_16;
        int valid = 0;
        // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 0xFFFF to 0
        // and never end the loop.
        for (std::uint32_t number = 0; number <= 0xFFFF; ++number) {
            const std::string text = type.name + std::to_string(number);
            const EncodedAddress bytes = Bytes(255, type.code, number, 255);
            const bool accepted = module_.Validate(text, dataType, true).valid;
            // The bytes are built for refused numbers too. M1278, for instance, must be refused
            // both as text and as bytes.
            ASSERT_EQ(module_.Rebuild(bytes, true).has_value(), accepted) << text;
            if (accepted) {
                ++valid;
                ExpectRoundTrip(text, dataType, bytes);
            }
        }
        // Agreement alone would also hold if both entries refused a valid number, so the total is
        // compared as well.
        EXPECT_EQ(valid, microSmart ? type.microSmartCount : type.standardCount) << type.name;
    }
    EXPECT_THAT(TakeBoxes(), ::testing::IsEmpty());
}

TEST_P(IdecAddressSpaceTest, EveryBitOfEveryDRegister) {
    const bool microSmart = GetParam();
    SetPlcModel(microSmart ? 1 : 0);
    int registers = 0;
    for (std::uint32_t number = 0; number <= 0xFFFF; ++number) {
        // Rebuilding the whole word tells which D registers exist under this model; the others
        // have no bits to test.
        if (!module_.Rebuild(Bytes(255, 3, number, 255), true).has_value()) {
            continue;
        }
        ++registers;
        for (std::uint8_t bit = 0; bit <= 15; ++bit) {
            ExpectRoundTrip("D" + std::to_string(number) + "/" + std::to_string(bit), VQ_DISCRETE,
                            Bytes(255, 3, number, bit));
        }
        // Bit 255 is left out because it stands for the whole word, which was accepted above.
        for (unsigned bit = 16; bit <= 254; ++bit) {
            ASSERT_FALSE(module_.Rebuild(Bytes(255, 3, number, static_cast<std::uint8_t>(bit)), true)) << bit;
        }
    }
    // 1300 registers plus the 6200 from D2000 to D8199 make 7500. The count also shows that the
    // loop did not skip everything.
    EXPECT_EQ(registers, microSmart ? 7500 : 1300);
}

// Stations are tried as text from 0 to 99 and as bytes over the full range. The number stays valid
// throughout, so only the station or the type code can decide the outcome.
TEST_P(IdecAddressSpaceTest, EveryStationAndEveryTypeCode) {
    SetPlcModel(GetParam() ? 1 : 0);
    for (unsigned station = 0; station <= 99; ++station) {
        const std::string text = std::to_string(station) + "-D100";
        const bool accepted = module_.Validate(text, VQ_UNSIGNED_INT_16, true).valid;
        ASSERT_EQ(accepted, station <= 31) << text;
        if (accepted) {
            ExpectRoundTrip(text, VQ_UNSIGNED_INT_16, Bytes(static_cast<std::uint8_t>(station), 3, 100, 255));
        }
    }
    for (unsigned station = 0; station <= 255; ++station) {
        const bool rebuilt =
            module_.Rebuild(Bytes(static_cast<std::uint8_t>(station), 3, 100, 255), true).has_value();
        // Bytes 32 to 254 are no station; 255 is accepted because it marks an address without one.
        ASSERT_EQ(rebuilt, station <= 31 || station == 255) << station;
    }
    // Number 0 is valid in all eight types, so a refusal here can come only from the type code.
    for (unsigned code = 0; code <= 255; ++code) {
        const bool rebuilt =
            module_.Rebuild(Bytes(255, static_cast<std::uint8_t>(code), 0, 255), true).has_value();
        ASSERT_EQ(rebuilt, code <= 7) << code;
    }
    EXPECT_THAT(TakeBoxes(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PlcModel, IdecAddressSpaceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MicroSmart" : "Micro3"; });

}  // namespace
}  // namespace vq::test
