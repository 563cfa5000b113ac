// The user-interface host of tests: answers message boxes and form dialogs from a queue
// and records every box, form and help request. Whatever the script did not expect (a
// question with no queued answer, an answer of the wrong kind, an edit of a control the
// form does not have) is recorded in Failures() and answered negatively, so a test ends
// with EXPECT_THAT(host.Failures(), IsEmpty()).
//
// A box with only an OK button needs no queued answer: it is answered IDOK and leaves the
// queue alone, unless the front answer is a box answer expecting exactly its text, which
// it then takes. Every other box takes the front answer.
//
// A form answer is a list of edits and the button pressed. On OK the host calls
// FormDialog::Accept(); when that refuses (its own boxes are scripted the same way), the
// next queued form answer applies to the still-open dialog. Help opens the help through
// the installed host (recorded here) and the dialog stays open for the next answer.
//
// A file window takes a queued file answer (a path, or cancel); without one it is a
// failure and cancelled.
//
// Every box and form records the thread it was shown on. An answer may be given by a
// function when the box is up (AnswerBoxBy): it runs without the host's lock, so it may
// press a window's buttons or show boxes of its own.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/FormDialog.h"
#include "platform/UiHost.h"

namespace vq {

class ScriptedHost : public UiHost {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned flags = 0;
        int answer = 0;
        std::thread::id thread;  // where it was shown
        unsigned Icon() const { return flags & MB_ICONMASK; }
        unsigned Buttons() const { return flags & MB_TYPEMASK; }
    };

    // One change to a control of a form before the button is pressed.
    struct Edit {
        enum class What { Text, Selection, SelectText, Checked };
        int id = 0;
        What what = What::Text;
        std::string text;    // Text: the new number text; SelectText: the entry to select
        int selection = -1;  // Selection: the list position (-1 clears)
        bool checked = false;
    };
    static Edit SetText(int id, std::string text);
    static Edit SetNumber(int id, long value);
    static Edit SetSelection(int id, int index);
    static Edit SelectText(int id, std::string text);
    static Edit SetChecked(int id, bool checked);

    enum class Button { OK, Cancel, Help };

    // A form as it was shown, before the answer's edits were applied.
    struct Form {
        std::string title;
        std::vector<FormControl> controls;
        int focusId = 0;  // the control the last refused Accept() moved the focus to
        std::string helpFile;
        int helpTopic = 0;
        std::thread::id thread;  // where it was shown
        // The control with this id; throws std::out_of_range when there is none.
        const FormControl& Control(int id) const;
    };

    struct Help {
        std::string file;
        int topic = 0;
    };

    // Queues the answer to the next box. A non-empty expectedText must equal the box's
    // text, else a failure is recorded (the answer is still given).
    void AnswerBox(int result, std::string expectedText = std::string());
    // Queues an answer that answer gives while the box is up (what it returns must fit
    // the box's buttons). expectedText as for AnswerBox; a box with only an OK button
    // takes it only when its text is expectedText.
    void AnswerBoxBy(std::function<int(const Box& box)> answer, std::string expectedText = std::string());
    // Queues the answer to the next form round.
    void AnswerForm(std::vector<Edit> edits, Button button);
    void AnswerForm(Button button) { AnswerForm({}, button); }
    // Queues the answer to the next file window: the chosen path, or Cancel.
    void AnswerFile(std::string path);
    void AnswerFileCancel();

    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    int RunForm(FormDialog& form) override;
    void ShowHelp(const std::string& file, int topic) override;
    bool ChooseFile(const FileDialogRequest& request, std::string& path) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    std::vector<Box> Boxes() const;
    // The texts of the boxes shown, in order.
    std::vector<std::string> Texts() const;
    std::vector<Form> Forms() const;
    std::vector<Help> Helps() const;
    std::vector<FileDialogRequest> FileRequests() const;
    std::vector<std::string> Failures() const;
    // Answers still queued (a test that scripted more than happened sees them here).
    std::size_t PendingAnswers() const;
    // Open wait cursors (Begin minus End).
    int WaitCursorDepth() const;
    // Forgets records, failures and queued answers.
    void Clear();

private:
    struct Answer {
        enum class Kind { Box, Form, File };
        Kind kind = Kind::Box;
        int result = 0;
        std::string expectedText;
        std::vector<Edit> edits;
        Button button = Button::Cancel;
        std::string path;                   // File: the chosen path; empty: Cancel
        std::function<int(const Box&)> by;  // Box: gives the result when the box is up
    };

    static bool IsAllowedAnswer(unsigned flags, int result);
    // The answer a box gets, with the failures it makes; taken tells whether an answer
    // was queued for it.
    int Judge(const Box& box, bool taken, const Answer& answer);
    bool TakeBoxAnswer(const std::string& text, unsigned flags, Answer& answer);
    bool TakeFormAnswer(const FormDialog& form, Answer& answer);
    void RecordForm(const FormDialog& form, int focusId);
    void ApplyEdits(FormDialog& form, const std::vector<Edit>& edits);
    void ApplyEdit(FormControl& control, const Edit& edit);
    void Fail(std::string what);

    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<Box> boxes_;
    std::vector<Form> forms_;
    std::vector<Help> helps_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<std::string> failures_;
    int waitDepth_ = 0;
};

}  // namespace vq
