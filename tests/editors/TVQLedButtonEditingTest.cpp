/*
 * Checks the editor for the panel's LEDs and buttons on example projects. Its changes travel in
 * two ways: the mode and action selectors write straight into the panel's record, which Cancel()
 * has to restore, while the LED and button words reach the record through Ok(). Ok() checks the
 * LED word first and then the button word, and stores both or neither. The saved file is reopened
 * to see that modes, actions and words survive.
 */
#include "editors/TVQLedButtonEditing.h"

#include "EditorFixture.h"
#include "model/TVQPanel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Field = TVQLedButtonEditing::Field;

class TVQLedButtonEditingTest : public EditorFixture {};

// What the IDEC driver says of a bit of a word where a word is wanted.
const std::string kBitInWord = "Error T02_4: Invalid Bit Number";

TEST_F(TVQLedButtonEditingTest, SelectorsChangeTheRecordAtOnceAndCancelPutsItBack) {
    OpenExample("single-m1.vqx");
    // A copy, since LedButtons() refers to the very record that the selectors write into.
    const TVQLedButtonSet before = Panel().LedButtons();
    TVQLedButtonEditing editing(Project(), false);
    ASSERT_TRUE(editing.IsAvailable());
    EXPECT_THAT(TVQLedButtonEditing::LedModeNames(), ElementsAre("By Button", "By Button & Flash", "By PLC"));
    EXPECT_THAT(TVQLedButtonEditing::ButtonActionNames(),
                ElementsAre("Momentary", "Alternate", "Panel Set & PLC Release"));

    editing.SetLedMode(2, TVQLedButtonSet::kByPlc);
    editing.SetButtonAction(5, TVQLedButtonSet::kPanelSetPlcRelease);
    EXPECT_EQ(Panel().LedButtons().LedMode(2), TVQLedButtonSet::kByPlc) << "at once";
    EXPECT_EQ(Panel().LedButtons().ButtonAction(5), TVQLedButtonSet::kPanelSetPlcRelease);
    // Besides restoring the record, Cancel has to leave the project unmodified, although the
    // record was different for a while.
    editing.Cancel();
    EXPECT_TRUE(Panel().LedButtons() == before);
    EXPECT_EQ(Panel().LedButtons().LedMode(2), before.LedMode(2));
    EXPECT_EQ(Panel().LedButtons().LedWord().Address(), before.LedWord().Address());
    EXPECT_EQ(Project().Modified(), 0);
}

TEST_F(TVQLedButtonEditingTest, OkChecksTheLedWordForReadingThenTheButtonWordForReadingAndWriting) {
    // TC5 (a timer's current value) is a word the IDEC driver knows only as a read address.
    const struct {
        const char* what;
        const char* led;
        const char* button;
        Field focus;
        std::vector<std::string> messages;
        // nullptr marks a refused case, where the record has to equal its earlier copy; an empty
        // string marks a word that is accepted and stored as empty.
        const char* ledStored;
        const char* buttonStored;
    } cases[] = {
        {"both words", "d10", "d11", Field::kNone, {}, "D10", "D11"},
        {"empty words", "", "", Field::kNone, {}, "", ""},
        {"a read-only LED word", "TC5", "D11", Field::kNone, {}, "TC5", "D11"},
        {"a read-only button word", "D10", "TC5", Field::kButtonWord, {"Error T002: Invalid Access Type"}, nullptr,
         nullptr},
        {"the LED word first", "D100/5", "TC5", Field::kLedWord, {kBitInWord}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenExample("single-m1.vqx");
        const TVQLedButtonSet before = Panel().LedButtons();
        TVQLedButtonEditing editing(Project(), false);
        // In the fourth case D10 would pass as the LED word, yet it is not stored because TC5
        // fails as the button word. In the last case both words are bad and a single box appears,
        // so checking ends at the LED word.
        const TVQLedButtonEditing::Outcome outcome = editing.Ok(c.led, c.button);
        EXPECT_EQ(outcome.done, c.focus == Field::kNone);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(host_.Texts(), c.messages);
        const TVQLedButtonSet& record = Panel().LedButtons();
        if (c.ledStored == nullptr) {
            EXPECT_TRUE(record == before) << "neither word stored";
            EXPECT_EQ(record.LedWord().Address(), before.LedWord().Address());
            EXPECT_EQ(Project().Modified(), 0);
        } else {
            EXPECT_EQ(record.LedWord().Address(), c.ledStored);
            EXPECT_EQ(record.ButtonWord().Address(), c.buttonStored);
            EXPECT_EQ(record.LedWord().ValueType(), TVQTag::kBinary16);
            EXPECT_EQ(record.ButtonWord().ValueType(), TVQTag::kBinary16);
            // An empty word is accepted but has no encoded address, so the flag has to follow the
            // stored text.
            EXPECT_EQ(record.LedWord().AddressInfo().HasEncoded(), c.ledStored[0] != '\0');
            EXPECT_EQ(Project().Modified(), 1);
        }
        EXPECT_THAT(host_.Failures(), IsEmpty());
        host_.Clear();
    }
}

TEST_F(TVQLedButtonEditingTest, WhatWasEnteredComesBackFromTheSavedFile) {
    const struct {
        const char* example;
        bool tagNames;
        std::string led;
        std::string button;
    } cases[] = {
        {"single-m1.vqx", false, "d30", "D31"},
        {"thinkdo-tags.vqx", true, std::string(kPump1) + '\t' + kPump1Entry, "\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExample(c.example);
        TVQLedButtonEditing editing(Project(), c.tagNames);
        for (int n = 1; n <= TVQLedButtonSet::kCount; ++n) {
            // For n from 1 to 5 the formulas give the modes 2, 0, 1, 2, 0 and the actions 1, 2, 0,
            // 1, 2. All three values of both selectors occur, and a mix-up of the two arrays or a
            // shift by one would show after reopening.
            editing.SetLedMode(n, (n + 1) % 3);
            editing.SetButtonAction(n, n % 3);
        }
        ASSERT_TRUE(editing.Ok(c.led, c.button).done);
        if (c.tagNames) {
            EXPECT_EQ(Panel().LedButtons().LedWord().TagName(), kPump1);
            EXPECT_EQ(Panel().LedButtons().LedWord().Address(), kPump1Entry) << "exactly the map entry";
            EXPECT_TRUE(Panel().LedButtons().ButtonWord().IsEmpty()) << "the empty entry";
            EXPECT_EQ(Panel().LedButtons().ButtonWord().TagName(), "");
        }
        const std::unique_ptr<TVQDocument> reopened = SaveAndReopen();
        // The record below is reached through this pointer, so a missing project has to end the
        // test.
        ASSERT_NE(reopened->Project(), nullptr);
        const TVQLedButtonSet& record = reopened->Project()->CurrentPanel()->LedButtons();
        EXPECT_TRUE(record == Panel().LedButtons());
        ExpectSameTag(record.LedWord(), Panel().LedButtons().LedWord());
        ExpectSameTag(record.ButtonWord(), Panel().LedButtons().ButtonWord());
        EXPECT_EQ(record.LedModes(), (std::array<std::int32_t, 5>{2, 0, 1, 2, 0}));
        EXPECT_EQ(record.ButtonActions(), (std::array<std::int32_t, 5>{1, 2, 0, 1, 2}));
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

TEST_F(TVQLedButtonEditingTest, ASetPointPanelHasNoLedsOrKeys) {
    OpenExample("single-s1.vqx");
    EXPECT_FALSE(TVQLedButtonEditing(Project(), false).IsAvailable());
}

}  // namespace
}  // namespace vq::test
