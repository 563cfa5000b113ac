#include "editors/TVQGeneralSettingsEditing.h"

#include "EditorFixture.h"
#include "model/TVQPanel.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Field = TVQGeneralSettingsEditing::Field;
using Entries = TVQGeneralSettingsEditing::Entries;

class TVQGeneralSettingsEditingTest : public EditorFixture {};

TEST_F(TVQGeneralSettingsEditingTest, TheModelDecidesWhichLinesAndWhetherThePasswordsAreEdited) {
    const struct {
        const char* example;
        std::array<bool, 4> lines;
        bool passwords;
    } cases[] = {
        {"single-m1.vqx", {true, true, false, false}, false},  {"single-m1l.vqx", {true, true, false, false}, false},
        {"single-m1p.vqx", {true, true, false, false}, true},  {"single-m2.vqx", {true, true, true, true}, false},
        {"single-s1.vqx", {true, false, false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExample(c.example);
        TVQGeneralSettingsEditing editing(Project(), false);
        ASSERT_TRUE(editing.IsAvailable());
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(editing.LineEnabled(n), c.lines[static_cast<std::size_t>(n - 1)]) << n;
        EXPECT_EQ(editing.PasswordsEnabled(), c.passwords);
        // A model without passwords gives an empty entry for the local password, so this text and
        // PasswordsEnabled() have to agree.
        EXPECT_EQ(editing.Stored().localPassword.empty(), !c.passwords);
        EXPECT_EQ(editing.PlcName(), Project().Attributes().PlcName());
    }
    EXPECT_THAT(TVQGeneralSettingsEditing::LineTypeNames(), ElementsAre("BCD/Int 16", "Binary/Int 16"));
    EXPECT_THAT(TVQGeneralSettingsEditing::PasswordTypeNames(),
                ElementsAre("BCD/Int 16", "Binary/Int 16", "BCD/Int 32", "Binary/Int 32"));
}

// The first two cases are whole numbers outside the range and get the message that names it;
// 4294967296 is 2^32, one too many. Text such as 12ab, or no text, gets the message without a
// range.
TEST_F(TVQGeneralSettingsEditingTest, ALocalPasswordThatIsNoUnsigned32BitNumberIsRefusedBeforeAnyAddress) {
    const struct {
        const char* password;
        const char* message;
    } cases[] = {
        {"4294967296", "Please enter an integer between 0 and 4294967295."},
        {"-1", "Please enter an integer between 0 and 4294967295."},
        {"12ab", "Please enter an integer."},
        {"", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        OpenExample("single-m1p.vqx");
        // Taken by value, because Ok() works on the project's own panel and a reference would
        // change along with it.
        const TVQPanel before = Panel();
        TVQGeneralSettingsEditing editing(Project(), false);
        Entries entries = editing.Stored();
        entries.localPassword = c.password;
        entries.lines[0] = "DX1";  // the driver would refuse it
        // Flipped so that a store ahead of the password check would show up as a difference from
        // the copy.
        entries.beeper = !entries.beeper;
        const TVQGeneralSettingsEditing::Outcome outcome = editing.Ok(entries);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.focus, Field::kLocalPassword);
        EXPECT_THAT(host_.Texts(), ElementsAre(c.message)) << "no address was checked";
        EXPECT_TRUE(Panel() == before) << "nothing stored";
        EXPECT_EQ(Project().Modified(), 0);
        host_.Clear();
    }
    // The project is still the one opened for the last refused case. Nothing was stored in it, so
    // the largest allowed number is tried with the example's own addresses.
    TVQGeneralSettingsEditing editing(Project(), false);
    Entries entries = editing.Stored();
    entries.localPassword = "4294967295";
    ASSERT_TRUE(editing.Ok(entries).done);
    EXPECT_EQ(Panel().LocalPassword(), 4294967295u);
}

TEST_F(TVQGeneralSettingsEditingTest, LinesThenThePasswordRegisterAreCheckedInOrderAndTheFirstRefusalStops) {
    // The example has D20 and D21 on lines 1 and 2 and D213 as its password register;
    // nullptr: what the example had.
    const struct {
        const char* what;
        std::array<const char*, 4> lines;
        const char* passwordRegister;
        Field focus;
        std::array<const char*, 4> stored;
        const char* storedRegister;
    } cases[] = {
        {"all accepted", {"d1", "D2", "", ""}, "d9", Field::kNone, {"D1", "D2", "", ""}, "D9"},
        {"line two refused", {"d1", "DX2", "", ""}, "d9", Field::kLine2, {"D1", "D21", "", ""}, "D213"},
        {"the register refused", {"d1", "", "", ""}, "D9/2", Field::kPasswordRegister, {"D1", "", "", ""}, "D213"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenExample("single-m1p.vqx");
        ASSERT_EQ(Panel().LineRegister(2).Address(), "D21");
        TVQGeneralSettingsEditing editing(Project(), false);
        Entries entries = editing.Stored();
        for (std::size_t i = 0; i < 4; ++i) entries.lines[i] = c.lines[i];
        entries.lineTypes = {1, 0, 0, 0};
        entries.passwordRegister = c.passwordRegister;
        entries.passwordType = 2;
        entries.localPassword = "1234";
        entries.messageDelay = false;
        const TVQGeneralSettingsEditing::Outcome outcome = editing.Ok(entries);
        EXPECT_EQ(outcome.done, c.focus == Field::kNone);
        EXPECT_EQ(outcome.focus, c.focus);
        EXPECT_EQ(host_.Texts().size(), c.focus == Field::kNone ? 0u : 1u) << "one refusal, then nothing";
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(Panel().LineRegister(n).Address(), c.stored[static_cast<std::size_t>(n - 1)]) << n;
        EXPECT_EQ(Panel().LineRegister(1).ValueType(), TVQTag::kBinary16);
        EXPECT_EQ(Panel().PlcPasswordRegister().Address(), c.storedRegister);
        if (c.focus == Field::kNone) {
            EXPECT_EQ(Panel().PlcPasswordRegister().ValueType(), TVQTag::kBcd32);
        }
        EXPECT_EQ(Panel().LocalPassword(), 1234u) << "stored before the addresses";
        EXPECT_FALSE(Panel().PlcMessageDelay());
        // The refused cases count as a modification too, as the local password and the message
        // delay are in the panel by then.
        EXPECT_EQ(Project().Modified(), 1);
        host_.Clear();
    }
}

TEST_F(TVQGeneralSettingsEditingTest, AClearedLineLosesItsAddress) {
    OpenExample("single-m1.vqx");
    {
        // The inner block ends this editor before the next one is made, so the D20 read below
        // comes from the panel and not from entries the editor kept.
        TVQGeneralSettingsEditing editing(Project(), false);
        Entries entries = editing.Stored();
        entries.lines[0] = "D20";
        ASSERT_TRUE(editing.Ok(entries).done);
    }
    ASSERT_EQ(Panel().LineRegister(1).Address(), "D20");
    TVQGeneralSettingsEditing editing(Project(), false);
    Entries entries = editing.Stored();
    EXPECT_EQ(entries.lines[0], "D20");
    entries.lines[0].clear();
    ASSERT_TRUE(editing.Ok(entries).done);
    EXPECT_TRUE(Panel().LineRegister(1).IsEmpty());
    // The encoded form has to go together with the text, or the line would look empty while still
    // holding an address.
    EXPECT_FALSE(Panel().LineRegister(1).AddressInfo().HasEncoded());
}

TEST_F(TVQGeneralSettingsEditingTest, WhatWasEnteredComesBackFromTheSavedFile) {
    const std::string pump = std::string(kPump1) + '\t' + kPump1Entry;
    const struct {
        const char* example;
        int model;
        bool tagNames;
        std::array<std::string, 4> lines;
        std::string passwordRegister;
    } cases[] = {
        {"single-m1.vqx", TVQPanelModel::kVQM2, false, {"d1", "D2", "d3", "D4"}, ""},
        {"single-m1p.vqx", TVQPanelModel::kVQM1P, false, {"d1", "", "", ""}, "d8"},
        {"thinkdo-tags.vqx", TVQPanelModel::kVQM1P, true, {pump, "\t", "", ""}, pump},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExampleAs(c.example, c.model);
        TVQGeneralSettingsEditing editing(Project(), c.tagNames);
        Entries entries = editing.Stored();
        entries.lines = c.lines;
        entries.lineTypes = {1, 0, 1, 0};
        entries.passwordRegister = c.passwordRegister;
        entries.passwordType = 3;
        // Entered for the VQ-M2 case too, though that model has no passwords; there the reopened
        // file has to give 0.
        entries.localPassword = "987654";
        entries.beeper = false;
        entries.messageDelay = false;
        entries.displayCursor = false;
        ASSERT_TRUE(editing.Ok(entries).done);
        if (c.tagNames) {
            EXPECT_EQ(Panel().LineRegister(1).Address(), kPump1Entry);
            EXPECT_EQ(Panel().LineRegister(1).TagName(), kPump1);
            EXPECT_TRUE(Panel().LineRegister(2).IsEmpty());
        }
        const std::unique_ptr<TVQDocument> reopened = SaveAndReopen();
        // Stops the test here, since the next statement dereferences the project.
        ASSERT_NE(reopened->Project(), nullptr);
        const TVQPanel& panel = *reopened->Project()->CurrentPanel();
        EXPECT_TRUE(panel == Panel());
        for (int n = 1; n <= 4; ++n) ExpectSameTag(panel.LineRegister(n), Panel().LineRegister(n));
        ExpectSameTag(panel.PlcPasswordRegister(), Panel().PlcPasswordRegister());
        EXPECT_EQ(panel.LocalPassword(), c.model == TVQPanelModel::kVQM1P ? 987654u : 0u);
        EXPECT_FALSE(panel.EnableBeeper());
        EXPECT_FALSE(panel.PlcMessageDelay());
        EXPECT_FALSE(panel.DisplayCursor());
        EXPECT_THAT(host_.Failures(), IsEmpty());
    }
}

}  // namespace
}  // namespace vq::test
