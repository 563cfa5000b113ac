/*
 * Checks that boxes, forms and help raised on the C++ side reach callbacks written in C, and that
 * the answers and edits come back. The fixture installs the harness around a test body and
 * restores the previous host afterwards. A test sets the wanted behaviour in the record, runs a
 * box or a form, then compares the record with the C++ form. The tests without the fixture manage
 * installations themselves, to cover empty callbacks and nesting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "VqHostHarness.h"
#include "platform/FormDialog.h"
#include "platform/ScriptedHost.h"
#include "platform/UiHost.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A dialog as a module builds one; OK is refused while the field is outside 1..247.
FormDialog SlaveForm() {
    FormDialog form;
    form.title = "Think & Do Attributes";
    form.helpFile = "Merrow.hlp";
    form.helpTopic = 0x30000;
    form.AddNumber(1001, "Default PLC Slave No. ( 1-247 )", 1, 1, 247);
    FormControl& parity = form.AddDropDown(1002, "Parity");
    parity.list.AddString("None");
    parity.list.AddString("Odd");
    parity.list.AddString("Even");
    parity.list.SetCurSel(0);
    form.AddCheckBox(1003, "Select RS485", false);
    return form;
}

class VqHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is a plain C structure without initial values. Zero means no drop-down, no
        // check box, no help and no second try, so a test sets just the fields it needs.
        std::memset(&record, 0, sizeof record);
        installed = HarnessInstall(&record);
        ASSERT_NE(installed, nullptr);
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is no
        // installation to restore.
        if (installed != nullptr) {
            EXPECT_EQ(vqRestoreHost(installed), 1);
        }
    }

    HarnessRecord record;
    VQ_HOST_INSTALLATION* installed = nullptr;
};

TEST_F(VqHostTest, BoxesReachTheCallbacksWithTextCaptionAndFlags) {
    record.boxAnswer = IDYES;
    EXPECT_EQ(MessageBox("Change?", "Warning", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
    EXPECT_STREQ(record.lastText, "Change?");
    EXPECT_STREQ(record.lastCaption, "Warning");
    EXPECT_EQ(record.lastFlags, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
    record.boxAnswer = IDOK;
    EXPECT_EQ(HarnessMessageBox("From C", VQ_MB_ICONSTOP), VQ_IDOK);
    EXPECT_STREQ(record.lastText, "From C");
    EXPECT_STREQ(record.lastCaption, "C");
    EXPECT_EQ(record.boxCount, 2);
}

// "300" lies outside 1..247, so the first accept shows the range message and names control 1001 as
// the focus. The callback then enters "17", the second accept succeeds, and 17 ends up in the
// form's value.
TEST_F(VqHostTest, AFormIsReadEditedAndAcceptedThroughItsCView) {
    record.editId = 1001;
    record.firstTry = "300";
    record.secondTry = "17";
    record.selectId = 1002;
    record.checkId = 1003;
    record.pressHelp = 1;
    record.boxAnswer = IDOK;
    FormDialog form = SlaveForm();
    EXPECT_EQ(CurrentHost().RunForm(form), IDOK);
    EXPECT_STREQ(record.formTitle, "Think & Do Attributes");
    EXPECT_EQ(record.controlCount, 3);
    EXPECT_EQ(record.firstKind, VQ_CONTROL_NUMBER);
    EXPECT_STREQ(record.firstLabel, "Default PLC Slave No. ( 1-247 )");
    EXPECT_STREQ(record.firstText, "1");
    EXPECT_EQ(record.firstMin, 1);
    EXPECT_EQ(record.firstMax, 247);
    EXPECT_STREQ(record.secondItem, "Even");
    // The selection was recorded before the callback changed it, so it is still 0 here, while the
    // form itself ends at position 1.
    EXPECT_EQ(record.secondSelection, 0);
    EXPECT_EQ(record.refusedFocus, 1001);
    EXPECT_STREQ(record.lastText, "Please enter an integer between 1 and 247.");
    EXPECT_EQ(record.helpCount, 1);
    EXPECT_STREQ(record.helpFile, "Merrow.hlp");
    EXPECT_EQ(record.helpTopic, 0x30000);
    EXPECT_EQ(form.Control(1001).value, 17);
    EXPECT_EQ(form.Control(1002).list.GetCurSel(), 1);
    EXPECT_TRUE(form.Control(1003).checked);
}

// The callback returns OK without calling vqFormAccept, so the refusal of "0" has to come from the
// host after the callback returns. It turns that OK into IDCANCEL, while "5" passes the same
// check.
TEST_F(VqHostTest, OkWithoutAcceptStillRunsTheChecks) {
    record.editId = 1001;
    record.skipAccept = 1;
    record.firstTry = "0";
    FormDialog refused = SlaveForm();
    EXPECT_EQ(CurrentHost().RunForm(refused), IDCANCEL);
    EXPECT_EQ(record.boxCount, 1) << "the range message was shown";
    record.firstTry = "5";
    FormDialog accepted = SlaveForm();
    EXPECT_EQ(CurrentHost().RunForm(accepted), IDOK);
    EXPECT_EQ(accepted.Control(1001).value, 5);
}

// Without a second try the callback cancels after the first refusal. The text "x" never becomes a
// number, so the value stays at its initial 1.
TEST_F(VqHostTest, ACancelledFormKeepsItsValues) {
    record.editId = 1001;
    record.firstTry = "x";
    record.secondTry = nullptr;
    FormDialog form = SlaveForm();
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    EXPECT_EQ(record.acceptCalls, 1);
    EXPECT_STREQ(record.lastText, "Please enter an integer.");
    EXPECT_EQ(form.Control(1001).value, 1);
}

// With no callback to ask, a box gets the negative answer its buttons offer: No for yes/no and
// Cancel for OK/cancel. A plain box can just be acknowledged, so it gives OK.
TEST(VqHostInstallTest, NullCallbacksAnswerNegativelyAndCancelForms) {
    VQ_HOST_INSTALLATION* installed = HarnessInstallEmpty();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(MessageBox("Note"), IDOK);
    EXPECT_EQ(MessageBox("Change?", "", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox("Proceed?", "", MB_OKCANCEL), IDCANCEL);
    FormDialog form = SlaveForm();
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    ShowHelp("Merrow.hlp", 1);
    EXPECT_EQ(vqRestoreHost(installed), 1);
    EXPECT_EQ(vqInstallHost(nullptr), nullptr);
}

// Restoring works like a stack. The outer installation is refused with 0 while the inner one is
// current, and that refusal must change nothing, which the next box shows by still reaching the
// inner record. After both are restored, boxes go to the scripted host again.
TEST(VqHostInstallTest, InstallationsAreRestoredInReverseOrderOnly) {
    ScriptedHost scripted;
    ScopedHost scope(scripted);
    HarnessRecord first{};
    HarnessRecord second{};
    VQ_HOST_INSTALLATION* outer = HarnessInstall(&first);
    VQ_HOST_INSTALLATION* inner = HarnessInstall(&second);
    EXPECT_EQ(vqRestoreHost(outer), 0) << "not the host installed now";
    MessageBox("to the inner host");
    EXPECT_EQ(second.boxCount, 1);
    EXPECT_EQ(vqRestoreHost(inner), 1);
    MessageBox("to the outer host");
    EXPECT_EQ(first.boxCount, 1);
    EXPECT_EQ(vqRestoreHost(outer), 1);
    EXPECT_EQ(vqRestoreHost(nullptr), 0);
    MessageBox("to the scripted host");
    EXPECT_THAT(scripted.Texts(), ElementsAre("to the scripted host"));
    EXPECT_THAT(scripted.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
