/*
 * Checks the host that plays the user in tests. Answers are queued in advance, and boxes, forms
 * and file windows take theirs from the queue while the host records what was shown. A question
 * without a fitting answer becomes an entry in Failures and gets the negative answer, so the
 * calling code carries on. Free functions such as MessageBox reach the host through CurrentHost,
 * which ScopedHost sets for the process and ScopedThreadHost for one thread.
 */
#include "platform/ScriptedHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using Button = ScriptedHost::Button;

class ScriptedHostTest : public ::testing::Test {
protected:
    // A dialog with one of each control; OK is refused while the slave number is 13.
    static FormDialog AttributeForm() {
        FormDialog form;
        form.title = "Attributes";
        form.helpFile = "Merrow.hlp";
        form.helpTopic = 0x30000;
        form.AddNumber(1, "Slave", 1, 1, 247);
        FormControl& parity = form.AddDropDown(2, "Parity");
        parity.list.AddString("None");
        parity.list.AddString("Odd");
        parity.list.SetCurSel(0);
        form.AddCheckBox(3, "RS 485", false);
        form.AddStatic(4, "Note");
        // Runs after the range check, which 13 passes, so this refusal is the validator's own. Its
        // box goes through the free MessageBox and is therefore recorded by the host that is
        // running the form.
        form.validator = [](FormDialog& f, int& focusId) {
            if (f.Control(1).value == 13) {
                MessageBox("Unlucky", "", MB_ICONSTOP);
                focusId = 1;
                return false;
            }
            return true;
        };
        return form;
    }

    // The order of these two matters: the scope is destroyed first and puts the previous host back
    // while this one still exists.
    ScriptedHost host;
    ScopedHost scope{host};
};

TEST_F(ScriptedHostTest, BoxesAreRecordedAndAnsweredFromTheQueue) {
    // The first answer names the text it expects, the second fits any question. The Saved box
    // comes first but leaves both in the queue.
    host.AnswerBox(IDNO, "Change?");
    host.AnswerBox(IDCANCEL);
    EXPECT_EQ(MessageBox("Saved", "", MB_ICONINFORMATION), IDOK) << "an OK box needs no queued answer";
    EXPECT_EQ(MessageBox("Change?", "Warning", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_EQ(MessageBox("Proceed?", "", MB_OKCANCEL), IDCANCEL);
    const auto boxes = host.Boxes();
    ASSERT_THAT(boxes, SizeIs(3));
    EXPECT_EQ(boxes[1].caption, "Warning");
    EXPECT_EQ(boxes[1].Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[1].Buttons(), MB_YESNO);
    EXPECT_EQ(boxes[1].answer, IDNO);
    EXPECT_THAT(host.Texts(), ElementsAre("Saved", "Change?", "Proceed?"));
    EXPECT_THAT(host.Failures(), IsEmpty());
    EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(ScriptedHostTest, AnOkBoxTakesAQueuedAnswerOnlyWhenItNamesItsText) {
    host.AnswerBox(IDOK, "First");
    // An answer without a text waits for a real question: the box Not scripted returns IDOK
    // without using it, and Sure? then takes it.
    host.AnswerBox(IDYES);
    MessageBox("First");
    MessageBox("Not scripted");
    EXPECT_EQ(host.PendingAnswers(), 1u);
    EXPECT_EQ(MessageBox("Sure?", "", MB_YESNO), IDYES);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

// One box that the script gets wrong: queued is the button prepared for it, answer is what the
// caller receives instead, and failure is a part of the recorded reason.
struct UnexpectedCase {
    const char* name;
    unsigned flags;
    int queued;  // 0: nothing queued
    int answer;
    const char* failure;
};

TEST_F(ScriptedHostTest, WhatTheScriptDidNotExpectFailsAndIsAnsweredNegatively) {
    // The negative answer depends on the buttons: IDCANCEL where there is a Cancel, IDNO for
    // yes/no, and IDOK where OK is the only button.
    const UnexpectedCase cases[] = {
        {"yes/no without answer", MB_YESNO, 0, IDNO, "unexpected message box"},
        {"ok/cancel without answer", MB_OKCANCEL, 0, IDCANCEL, "unexpected message box"},
        {"yes/no/cancel without answer", MB_YESNOCANCEL, 0, IDCANCEL, "unexpected message box"},
        {"yes to ok/cancel", MB_OKCANCEL, IDYES, IDCANCEL, "does not fit"},
        {"ok to yes/no", MB_YESNO, IDOK, IDNO, "does not fit"},
        {"cancel to ok only", MB_OK, IDCANCEL, IDOK, "does not fit"},
    };
    for (const UnexpectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the row before left behind, so the single failure expected below belongs to
        // this row.
        host.Clear();
        if (c.queued != 0) {
            // The text is needed for the OK-only row: an unnamed answer would be passed over there
            // and no failure would be recorded.
            host.AnswerBox(c.queued, "Question");
        }
        EXPECT_EQ(MessageBox("Question", "", c.flags), c.answer);
        ASSERT_THAT(host.Failures(), SizeIs(1));
        EXPECT_THAT(host.Failures()[0], HasSubstr(c.failure));
    }
}

TEST_F(ScriptedHostTest, AnExpectedTextThatDiffersIsAFailure) {
    // The text differs but IDYES fits the buttons, so it is still given; only the failure shows
    // the mismatch, and it quotes the expected text.
    host.AnswerBox(IDYES, "Delete current message?");
    EXPECT_EQ(MessageBox("Delete everything?", "", MB_YESNO), IDYES);
    ASSERT_THAT(host.Failures(), SizeIs(1));
    EXPECT_THAT(host.Failures()[0], HasSubstr("Delete current message?"));
}

TEST_F(ScriptedHostTest, FormEditsApplyAndOkAcceptsTheDialog) {
    FormDialog form = AttributeForm();
    // The edits are made in the open form first, then the button is pressed, and OK runs the
    // form's checks on the edited fields.
    host.AnswerForm({ScriptedHost::SetNumber(1, 17), ScriptedHost::SelectText(2, "Odd"),
                     ScriptedHost::SetChecked(3, true)},
                    Button::OK);
    EXPECT_EQ(CurrentHost().RunForm(form), IDOK);
    EXPECT_EQ(form.Control(1).value, 17);
    EXPECT_EQ(form.Control(2).list.GetCurSel(), 1);
    EXPECT_TRUE(form.Control(3).checked);
    // The records are separate from the live form: they still show 1 and None after the form
    // itself has moved on to 17 and Odd.
    const auto forms = host.Forms();
    ASSERT_THAT(forms, SizeIs(1));
    EXPECT_EQ(forms[0].title, "Attributes");
    EXPECT_EQ(forms[0].Control(1).text, "1") << "recorded as shown, before the edits";
    EXPECT_EQ(forms[0].Control(2).list.GetCurSel(), 0);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(ScriptedHostTest, ARefusedOkKeepsTheDialogOpenForTheNextAnswer) {
    FormDialog form = AttributeForm();
    // A single RunForm call uses all three answers: 300 fails the range check, 13 passes it but
    // fails the validator, and 12 passes both.
    host.AnswerForm({ScriptedHost::SetText(1, "300")}, Button::OK);
    host.AnswerForm({ScriptedHost::SetText(1, "13")}, Button::OK);
    host.AnswerForm({ScriptedHost::SetText(1, "12")}, Button::OK);
    EXPECT_EQ(CurrentHost().RunForm(form), IDOK);
    EXPECT_EQ(form.Control(1).value, 12);
    EXPECT_THAT(host.Texts(), ElementsAre("Please enter an integer between 1 and 247.", "Unlucky"));
    const auto forms = host.Forms();
    ASSERT_THAT(forms, SizeIs(3));
    // The first showing has no field to return to. The later ones carry the id set by the refusal
    // before them, once from the range check and once from the validator.
    EXPECT_EQ(forms[0].focusId, 0);
    EXPECT_EQ(forms[1].focusId, 1);
    EXPECT_EQ(forms[1].Control(1).text, "300");
    EXPECT_EQ(forms[2].focusId, 1);
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(ScriptedHostTest, HelpKeepsTheDialogOpenAndCancelEndsIt) {
    FormDialog form = AttributeForm();
    // Help does not end the form, so it is shown again and takes the next answer; that makes two
    // records for one RunForm call.
    host.AnswerForm(Button::Help);
    // 99 lies within 1 to 247, so a value that stays at 1 shows that the text was not converted.
    host.AnswerForm({ScriptedHost::SetText(1, "99")}, Button::Cancel);
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    ASSERT_THAT(host.Helps(), SizeIs(1));
    EXPECT_EQ(host.Helps()[0].file, "Merrow.hlp");
    EXPECT_EQ(host.Helps()[0].topic, 0x30000);
    EXPECT_THAT(host.Forms(), SizeIs(2));
    EXPECT_EQ(form.Control(1).value, 1) << "Cancel runs no checks";
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(ScriptedHostTest, AFormWithoutItsAnswerIsAFailureAndCancelled) {
    FormDialog form = AttributeForm();
    // The queue is not empty here, but it holds an answer of another kind, which the form must
    // neither use nor remove.
    host.AnswerBox(IDYES);
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    ASSERT_THAT(host.Failures(), SizeIs(1));
    EXPECT_THAT(host.Failures()[0], HasSubstr("unexpected form \"Attributes\""));
    EXPECT_EQ(host.PendingAnswers(), 1u) << "the box answer stays for a box";
}

TEST_F(ScriptedHostTest, EditsTheFormCannotTakeAreFailures) {
    FormDialog form = AttributeForm();
    // Adds a disabled number field by hand, so that the edit of id 5 fails because the field is
    // disabled and not because it is missing or of the wrong kind.
    form.controls.push_back(FormControl{});
    form.controls.back().id = 5;
    form.controls.back().kind = FormControl::Kind::Number;
    form.controls.back().enabled = false;
    // Each edit fails for a reason of its own: no control 9, text for a drop-down, position 2 in a
    // list that ends at 1, a text not in the list, a tick for a number field, and a disabled
    // field. One bad edit does not stop those after it, hence six failures.
    host.AnswerForm({ScriptedHost::SetText(9, "1"), ScriptedHost::SetText(2, "1"),
                     ScriptedHost::SetSelection(2, 2), ScriptedHost::SelectText(2, "Even"),
                     ScriptedHost::SetChecked(1, true), ScriptedHost::SetText(5, "3")},
                    Button::Cancel);
    EXPECT_EQ(CurrentHost().RunForm(form), IDCANCEL);
    EXPECT_THAT(host.Failures(), SizeIs(6));
    EXPECT_EQ(form.Control(2).list.GetCurSel(), 0);
}

TEST_F(ScriptedHostTest, FileWindowsTakeFileAnswers) {
    FileDialogRequest request;
    request.title = "Open Tag Map File";
    host.AnswerFile("/tmp/tags.map");
    host.AnswerFileCancel();
    std::string path;
    EXPECT_TRUE(ChooseFile(request, path));
    EXPECT_EQ(path, "/tmp/tags.map");
    EXPECT_FALSE(ChooseFile(request, path));
    // The queue is empty by now. The caller sees the same false as for the cancelled window, but
    // this time a failure with the window's title is recorded.
    EXPECT_FALSE(ChooseFile(request, path));
    EXPECT_THAT(host.FileRequests(), SizeIs(3));
    ASSERT_THAT(host.Failures(), SizeIs(1));
    EXPECT_THAT(host.Failures()[0], HasSubstr("Open Tag Map File"));
}

TEST_F(ScriptedHostTest, WaitCursorsAreCounted) {
    {
        // Each guard raises the depth while it lives, so two nested ones give 2, and the end of
        // the block brings it back to 0.
        WaitCursor outer;
        WaitCursor inner;
        EXPECT_EQ(host.WaitCursorDepth(), 2);
    }
    EXPECT_EQ(host.WaitCursorDepth(), 0);
}

TEST_F(ScriptedHostTest, AnAnswerByAFunctionIsGivenWhileTheBoxIsUpAndMayShowBoxesItself) {
    // The function runs while its box is still open and shows another on the same host. A host
    // that held a non-recursive lock during this call would deadlock here.
    host.AnswerBoxBy(
        [](const ScriptedHost::Box& box) {
            EXPECT_EQ(box.text, "Continue?");
            MessageBox("Inside");
            return IDNO;
        },
        "Continue?");
    host.AnswerBoxBy([](const ScriptedHost::Box&) { return IDOK; }, "Alone");
    // Names no text, so the OK boxes Inside and Alone pass it over and it is left for Save?, where
    // IDYES is not one of the buttons.
    host.AnswerBoxBy([](const ScriptedHost::Box&) { return IDYES; });
    EXPECT_EQ(MessageBox("Continue?", "", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox("Alone"), IDOK);
    // An answer that does not fit the buttons is a failure and the negative answer.
    EXPECT_EQ(MessageBox("Save?", "", MB_OKCANCEL), IDCANCEL);
    const std::vector<ScriptedHost::Box> boxes = host.Boxes();
    // The order is Continue?, Inside, Alone, Save?, so the last index belongs to the box whose
    // answer was refused.
    ASSERT_THAT(boxes, SizeIs(4));
    // The box comes before what its answer showed, and keeps the answer given.
    EXPECT_EQ(boxes[0].text, "Continue?");
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].text, "Inside");
    EXPECT_EQ(boxes[3].answer, IDCANCEL);
    EXPECT_THAT(host.Failures(), ElementsAre(HasSubstr("does not fit the buttons of \"Save?\"")));
    EXPECT_EQ(host.PendingAnswers(), 0u);
}

TEST_F(ScriptedHostTest, EveryBoxAndFormRecordsTheThreadItWasShownOn) {
    MessageBox("Here");
    // This thread has no host of its own, so its box reaches the one the fixture installed.
    // Joining before the next step fixes the order of the two records.
    std::thread other([] { MessageBox("There"); });
    other.join();
    FormDialog form = AttributeForm();
    host.AnswerForm(Button::Cancel);
    host.RunForm(form);
    const std::vector<ScriptedHost::Box> boxes = host.Boxes();
    ASSERT_THAT(boxes, SizeIs(2));
    EXPECT_EQ(boxes[0].thread, std::this_thread::get_id());
    EXPECT_NE(boxes[1].thread, std::this_thread::get_id());
    ASSERT_THAT(host.Forms(), SizeIs(1));
    EXPECT_EQ(host.Forms()[0].thread, std::this_thread::get_id());
}

TEST(ScriptedHostInstallTest, ScopedHostPutsThePreviousHostBack) {
    // The address is kept because putting a host back means the very same object.
    UiHost& before = CurrentHost();
    ScriptedHost outer;
    {
        ScopedHost outerScope(outer);
        ScriptedHost inner;
        {
            // The scopes nest and end in reverse order, each one restoring the host that was
            // current when it began.
            ScopedHost innerScope(inner);
            EXPECT_EQ(&CurrentHost(), &inner);
        }
        EXPECT_EQ(&CurrentHost(), &outer);
    }
    EXPECT_EQ(&CurrentHost(), &before);
}

// A thread's own host answers on that thread only; the installed host stays what every
// other thread, and InstalledHost() on any thread, reaches.
TEST(ScriptedHostInstallTest, AThreadHostIsThatThreadsAlone) {
    ScriptedHost installed;
    const ScopedHost installedScope(installed);
    ScriptedHost own;
    std::thread worker([&] {
        // Built inside the worker, because the scope ties the host to the thread that creates it.
        const ScopedThreadHost ownScope(own);
        EXPECT_EQ(&CurrentHost(), &own);
        EXPECT_EQ(&InstalledHost(), &installed);
        MessageBox("From the worker");
        // A thread host is not passed on to threads started from it, so the helper's box goes to
        // the installed host.
        std::thread helper([] { MessageBox("From its helper"); });
        helper.join();
    });
    // The worker has joined its helper, so after this join both texts are recorded and can be read
    // without a race.
    worker.join();
    EXPECT_EQ(&CurrentHost(), &installed);
    EXPECT_EQ(own.Texts(), std::vector<std::string>{"From the worker"});
    EXPECT_EQ(installed.Texts(), std::vector<std::string>{"From its helper"});
}

}  // namespace
}  // namespace vq
