/*
 * Checks how the five LED modes are packed into one word and read back, and how modes, button
 * actions and the two word tags behave when set, reset and compared. LED i, counted from 0, uses
 * bits i and i + 5: mode 0 sets only bit i, mode 1 sets both, and mode 2 sets neither. The setters
 * count LEDs and buttons from 1. The word tags must return to binary 16 after a reset or an
 * explicit hold, whatever value type was stored in them before.
 */
#include "model/TVQLedButtonSet.h"

#include <gtest/gtest.h>

#include <array>

#include "ModelTestSupport.h"
#include "model/TVQAnnunciatorWord.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using Modes = std::array<std::int32_t, 5>;

// Modes are listed from index 0 while LED numbers start at 1, hence the n - 1.
TVQLedButtonSet WithModes(const Modes& modes) {
    TVQLedButtonSet set;
    for (int n = 1; n <= 5; ++n) set.SetLedMode(n, modes[static_cast<std::size_t>(n - 1)]);
    return set;
}

TEST(TVQLedButtonSetTest, PacksAndUnpacksLedModes) {
    struct Case {
        Modes modes;
        std::uint16_t word;
    };
    // For {2, 0, 1, 2, 0}, LEDs 2, 3 and 5 set bits 1, 2 and 4 (0x16) and the flashing LED 3 adds
    // bit 7 (0x80), giving 0x0096.
    const Case cases[] = {
        {{0, 1, 2, 0, 1}, 0x025B},  // bits 0, 1, 3, 4, 6 and 9
        {{0, 0, 0, 0, 0}, 0x001F}, {{1, 1, 1, 1, 1}, 0x03FF},
        {{2, 2, 2, 2, 2}, 0x0000}, {{2, 0, 1, 2, 0}, 0x0096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(WithModes(c.modes).PackLedModes(), c.word);
        // Unpacking must overwrite all five modes. No case expects a 7, so one left behind would
        // fail the comparison.
        TVQLedButtonSet unpacked = WithModes({7, 7, 7, 7, 7});
        unpacked.UnpackLedModes(c.word);
        EXPECT_EQ(unpacked.LedModes(), c.modes);
    }
}

TEST(TVQLedButtonSetTest, FlashBitAloneLeavesTheModeUnchanged) {
    TVQLedButtonSet set = WithModes({0, 1, 2, 0, 1});
    // LEDs 1-3 keep 0, 1 and 2. LEDs 4 and 5 have both bits clear, which is mode 2, so they change
    // from 0 and 1.
    set.UnpackLedModes(0x0020 | 0x0040 | 0x0080);  // bit i + 5 without bit i for LEDs 1-3
    EXPECT_EQ(set.LedModes(), (Modes{0, 1, 2, 2, 2}));
}

TEST(TVQLedButtonSetTest, ModeSettersTakeLedNumbersOneToFive) {
    TVQLedButtonSet set;
    EXPECT_TRUE(set.SetLedMode(5, 2));
    EXPECT_TRUE(set.SetButtonAction(1, 1));
    // A number outside 1-5 is refused with false and leaves the stored modes and actions as they
    // were, which the two comparisons below confirm.
    EXPECT_FALSE(set.SetLedMode(0, 2));
    EXPECT_FALSE(set.SetButtonAction(6, 2));
    EXPECT_EQ(set.LedModes(), (Modes{0, 0, 0, 0, 2}));
    EXPECT_EQ(set.ButtonActions(), (Modes{1, 0, 0, 0, 0}));
    // An out-of-range read gives 0, the same value as a real mode, so the result alone does not
    // reveal a bad number.
    EXPECT_EQ(set.LedMode(6), 0);
    set.ClearModes();
    EXPECT_EQ(set.LedModes(), (Modes{}));
    EXPECT_EQ(set.ButtonActions(), (Modes{}));
}

TEST(TVQLedButtonSetTest, NamesShown) {
    EXPECT_EQ(TVQLedButtonSet::LedModeName(0), "By Button");
    EXPECT_EQ(TVQLedButtonSet::LedModeName(1), "By Button & Flash");
    EXPECT_EQ(TVQLedButtonSet::LedModeName(2), "By PLC");
    EXPECT_EQ(TVQLedButtonSet::LedModeName(3), "");
    EXPECT_EQ(TVQLedButtonSet::ButtonActionName(0), "Momentary");
    EXPECT_EQ(TVQLedButtonSet::ButtonActionName(1), "Alternate");
    EXPECT_EQ(TVQLedButtonSet::ButtonActionName(2), "Panel Set & PLC Release");
    EXPECT_EQ(TVQLedButtonSet::ButtonActionName(-1), "");
}

TEST(TVQLedButtonSetTest, WordsKeepValueTypeBinary16) {
    TVQProject project;
    TVQLedButtonSet set(&project);
    EXPECT_EQ(set.LedWord().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(set.ButtonWord().ValueType(), TVQTag::kBinary16);
    // Setting an address also sets the value type, so both words now hold BCD 16 until
    // HoldWordValueTypes puts them back.
    test::SetAddress(set.LedWord(), "V100", test::Encoding(1), TVQTag::kBcd16);
    set.ButtonWord().SetValueType(TVQTag::kBcd16);  // as a file record might say
    set.HoldWordValueTypes();
    EXPECT_EQ(set.LedWord().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(set.ButtonWord().ValueType(), TVQTag::kBinary16);
    // A different type is stored first, so the binary 16 seen after Reset must come from Reset
    // itself.
    set.LedWord().SetValueType(TVQTag::kBcd32);
    set.Reset();
    EXPECT_TRUE(set.LedWord().IsEmpty());
    EXPECT_EQ(set.LedWord().ValueType(), TVQTag::kBinary16);

    TVQAnnunciatorWord word(&project);
    EXPECT_EQ(word.ValueType(), TVQTag::kBinary16);
    test::SetAddress(word, "V200", test::Encoding(2), TVQTag::kBcd32);
    word.Reset();
    EXPECT_TRUE(word.IsEmpty());
    EXPECT_EQ(word.ValueType(), TVQTag::kBinary16);
}

TEST(TVQLedButtonSetTest, EqualityComparesWordsAsTagsAndEveryMode) {
    TVQProject project;
    project.Attributes().SetEncodedAddressLength(5);
    TVQLedButtonSet base(&project);
    test::SetAddress(base.LedWord(), "V100", test::Encoding(1), TVQTag::kBinary16);

    TVQLedButtonSet same(base);
    // The address differs from the base only in letter case, which must not make the sets unequal.
    same.LedWord().SetAddress("v100");
    EXPECT_TRUE(base == same);

    // Each copy below differs from the base in a single mode, action or word, so every inequality
    // has one cause.
    TVQLedButtonSet otherMode(base);
    otherMode.SetLedMode(3, 1);
    EXPECT_FALSE(base == otherMode);

    TVQLedButtonSet otherAction(base);
    otherAction.SetButtonAction(5, 2);
    EXPECT_FALSE(base == otherAction);

    TVQLedButtonSet otherWord(base);
    test::SetAddress(otherWord.ButtonWord(), "V101", test::Encoding(2), TVQTag::kBinary16);
    EXPECT_FALSE(base == otherWord);
}

}  // namespace
}  // namespace vq
