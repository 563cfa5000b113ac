/*
 * Runs the window for the button and LED settings, with typed words and with tag name selectors.
 * Mode and action selectors write to the panel at once, so Cancel has to put the old record back,
 * while the two words are checked and stored on OK. The tests queue their steps on the driver, let
 * exec() run them and then read the panel record. A panel without these settings gets no window.
 */
#include "editors/CLedDlg.h"

#include "EditorWindowFixture.h"
#include "editors/CButtonCombo.h"
#include "editors/CLedCombo.h"
#include "editors/CPLCLedDlg.h"
#include "editors/CTNDLedDlg.h"
#include "model/TVQPanel.h"
#include "tagmap/CMerrowCombo.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

class CLedDlgTest : public EditorWindowFixture {};

TEST_F(CLedDlgTest, SelectorsShowTheRecordAndCancelUndoesTheirChanges) {
    OpenExample("single-m1.vqx");
    Panel().LedButtons().SetLedMode(4, TVQLedButtonSet::kByButtonFlash);
    Panel().LedButtons().SetButtonAction(3, TVQLedButtonSet::kAlternate);
    // The copy is taken after the two changes above, so Cancel must return to this state and not
    // to the one in the file.
    const TVQLedButtonSet before = Panel().LedButtons();
    CPLCLedDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(modal->windowTitle(), "Buttons / LEDs");
        EXPECT_EQ(dialog.LedSelector(4)->currentText(), "By Button & Flash");
        EXPECT_EQ(dialog.KeySelector(3)->currentText(), "Alternate");
        EXPECT_EQ(dialog.LedSelector(1)->count(), 3);
        EXPECT_EQ(dialog.KeySelector(5)->itemText(2), "Panel Set & PLC Release");
        EXPECT_EQ(modal->focusWidget(), dialog.LedSelector(1));
        Screenshot(modal, "CPLCLedDlg");
        Choose(dialog.LedSelector(2), "By PLC");
        Choose(dialog.KeySelector(5), "Panel Set & PLC Release");
        // Read while the window is still open: the choice is already in the record, which is what
        // gives Cancel something to undo.
        EXPECT_EQ(Panel().LedButtons().LedMode(2), TVQLedButtonSet::kByPlc) << "at once";
        PressButton(modal, "Cancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(Panel().LedButtons() == before);
    EXPECT_EQ(Panel().LedButtons().LedMode(2), before.LedMode(2));
    EXPECT_EQ(Panel().LedButtons().ButtonAction(5), before.ButtonAction(5));
}

TEST_F(CLedDlgTest, ARefusedWordGetsTheFocusWithItsTextSelected) {
    OpenExample("single-m1.vqx");
    CPLCLedDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        // Both words are wrong at the same time, so the order of the checks shows: the first OK
        // stops at the LED word, and the button word is reported only after that one is mended.
        Type(dialog.LedWordField(), "D100/5");
        Type(dialog.ButtonWordField(), "TC5");
        PressButton(modal, "OK");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(modal->focusWidget(), dialog.LedWordField()) << "the LED word is checked first";
        EXPECT_EQ(FocusedSelection(modal), "D100/5");
        Type(dialog.LedWordField(), "d10");
        PressButton(modal, "OK");
        EXPECT_EQ(host_.Texts().back(), "Error T002: Invalid Access Type");
        EXPECT_EQ(modal->focusWidget(), dialog.ButtonWordField());
        EXPECT_EQ(FocusedSelection(modal), "TC5");
        // A choice made between a refused and an accepted OK must survive to the end.
        Choose(dialog.LedSelector(1), "By PLC");
        Type(dialog.ButtonWordField(), "d11");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Panel().LedButtons().LedWord().Address(), "D10");
    EXPECT_EQ(Panel().LedButtons().ButtonWord().Address(), "D11");
    EXPECT_EQ(Panel().LedButtons().LedMode(1), TVQLedButtonSet::kByPlc);
    // One text for each refused OK; the last OK adds none.
    EXPECT_EQ(host_.Texts().size(), 2u);
}

TEST_F(CLedDlgTest, TagNameSelectorsShowTheStoredNamesAndStoreTheChosenOnes) {
    OpenExample("thinkdo-tags.vqx");
    ASSERT_EQ(Panel().LedButtons().LedWord().TagName(), "PanelLeds");
    // Emptied before the window is made, so that the selector starts on its empty entry.
    Panel().LedButtons().ButtonWord().Reset();
    CTNDLedDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(dialog.LedWordSelector()->GetSelectedTagName(), "PanelLeds");
        EXPECT_EQ(dialog.ButtonWordSelector()->currentIndex(), 0) << "an empty word shows the empty entry";
        Choose(dialog.ButtonWordSelector(), kPump1);
        // The empty entry clears both parts of the tag, the name as well as the address.
        Choose(dialog.LedWordSelector(), "");
        Screenshot(modal, "CTNDLedDlg");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Panel().LedButtons().ButtonWord().TagName(), kPump1);
    EXPECT_EQ(Panel().LedButtons().ButtonWord().Address(), kPump1Entry);
    EXPECT_TRUE(Panel().LedButtons().LedWord().IsEmpty());
    EXPECT_EQ(Panel().LedButtons().LedWord().TagName(), "");
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CLedDlgTest, IsNotShownForASetPointPanel) {
    OpenExample("single-s1.vqx");
    CPLCLedDlg dialog(Project(), nullptr);
    // With no step queued to close it, the window must not open: exec() returns at once.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
}  // namespace vq::test
