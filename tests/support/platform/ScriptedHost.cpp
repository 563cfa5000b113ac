/*
 * Plays the user for code that shows boxes, forms and file windows, taking scripted answers from a
 * single queue. Tests fill the queue with the Answer methods; the UiHost overrides take from its
 * front, record what was shown and note each mismatch as a failure. Since boxes, forms and files
 * share the queue, answers must be queued in the order the questions will come. One mutex guards
 * the queue and the records, and it is released while callbacks or form code run, because these
 * may call the host again.
 */
#include "platform/ScriptedHost.h"

#include <stdexcept>
#include <utility>

namespace vq {

namespace {

std::string ButtonName(ScriptedHost::Button button) {
    switch (button) {
        case ScriptedHost::Button::OK:
            return "OK";
        case ScriptedHost::Button::Cancel:
            return "Cancel";
        case ScriptedHost::Button::Help:
            return "Help";
    }
    return "?";
}

}  // namespace

ScriptedHost::Edit ScriptedHost::SetText(int id, std::string text) {
    Edit edit;
    edit.id = id;
    edit.what = Edit::What::Text;
    edit.text = std::move(text);
    return edit;
}

// Becomes a Text edit, so it fits number fields only, just as SetText does.
ScriptedHost::Edit ScriptedHost::SetNumber(int id, long value) { return SetText(id, std::to_string(value)); }

ScriptedHost::Edit ScriptedHost::SetSelection(int id, int index) {
    Edit edit;
    edit.id = id;
    edit.what = Edit::What::Selection;
    edit.selection = index;
    return edit;
}

ScriptedHost::Edit ScriptedHost::SelectText(int id, std::string text) {
    Edit edit;
    edit.id = id;
    edit.what = Edit::What::SelectText;
    edit.text = std::move(text);
    return edit;
}

ScriptedHost::Edit ScriptedHost::SetChecked(int id, bool checked) {
    Edit edit;
    edit.id = id;
    edit.what = Edit::What::Checked;
    edit.checked = checked;
    return edit;
}

// Returns the first control with the id, as ApplyEdits also picks the first. The reference points
// into this recorded form and lives no longer than it.
const FormControl& ScriptedHost::Form::Control(int id) const {
    for (const FormControl& control : controls) {
        if (control.id == id) {
            return control;
        }
    }
    throw std::out_of_range("recorded form \"" + title + "\" has no control " + std::to_string(id));
}

void ScriptedHost::AnswerBox(int result, std::string expectedText) {
    Answer answer;
    answer.result = result;
    answer.expectedText = std::move(expectedText);
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(answer));
}

// Only the function is stored here; MessageBox calls it when the box comes up and puts its return
// value into result, which is then judged like a fixed answer.
void ScriptedHost::AnswerBoxBy(std::function<int(const Box& box)> answer, std::string expectedText) {
    Answer queued;
    queued.by = std::move(answer);
    queued.expectedText = std::move(expectedText);
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(queued));
}

void ScriptedHost::AnswerForm(std::vector<Edit> edits, Button button) {
    Answer answer;
    answer.kind = Answer::Kind::Form;
    answer.edits = std::move(edits);
    answer.button = button;
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(answer));
}

void ScriptedHost::AnswerFile(std::string path) {
    Answer answer;
    answer.kind = Answer::Kind::File;
    answer.path = std::move(path);
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(std::move(answer));
}

// An empty path is the mark for cancel, which ChooseFile tests for.
void ScriptedHost::AnswerFileCancel() { AnswerFile(std::string()); }

// Only the button bits of flags count, so icon bits make no difference. A yes/no box has no cancel
// button and refuses IDCANCEL; a button set not listed here accepts IDOK alone.
bool ScriptedHost::IsAllowedAnswer(unsigned flags, int result) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return result == IDOK || result == IDCANCEL;
        case MB_YESNO:
            return result == IDYES || result == IDNO;
        case MB_YESNOCANCEL:
            return result == IDYES || result == IDNO || result == IDCANCEL;
        default:
            return result == IDOK;
    }
}

// Takes no lock: the caller must already hold mutex_, which is not recursive and would block if
// locked again here.
void ScriptedHost::Fail(std::string what) { failures_.push_back(std::move(what)); }

// Expects mutex_ to be held. False means that nothing was taken, and a form or file answer at the
// front stays queued for its own question.
bool ScriptedHost::TakeBoxAnswer(const std::string& text, unsigned flags, Answer& answer) {
    const bool boxAnswerFirst = !answers_.empty() && answers_.front().kind == Answer::Kind::Box;
    // With an answer for "Save?" at the front, an OK box saying "Done" gets IDOK and leaves that
    // answer for the later question. An OK box takes the front answer only on an exact text match,
    // which lets a test script a box it wants to check.
    if ((flags & MB_TYPEMASK) == MB_OK && (!boxAnswerFirst || answers_.front().expectedText != text)) {
        answer.result = IDOK;
        return true;
    }
    if (!boxAnswerFirst) {
        return false;
    }
    answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

// Turns the answer into the value the box returns. A missing or unfitting answer gives the
// negative one, while a wrong text is only recorded and the queued result still counts, so the
// code under test goes on as scripted.
int ScriptedHost::Judge(const Box& box, bool taken, const Answer& answer) {
    if (!taken) {
        Fail("unexpected message box: \"" + box.text + "\"");
        return NegativeAnswer(box.flags);
    }
    if (!IsAllowedAnswer(box.flags, answer.result)) {
        Fail("answer " + std::to_string(answer.result) + " does not fit the buttons of \"" + box.text + "\"");
        return NegativeAnswer(box.flags);
    }
    if (!answer.expectedText.empty() && answer.expectedText != box.text) {
        Fail("expected the box \"" + answer.expectedText + "\", got \"" + box.text + "\"");
    }
    return answer.result;
}

int ScriptedHost::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    std::unique_lock<std::mutex> lock(mutex_);
    Box box;
    box.text = text;
    box.caption = caption;
    box.flags = flags;
    box.thread = std::this_thread::get_id();
    Answer answer;
    const bool taken = TakeBoxAnswer(text, flags, answer);
    // A function answer needs the lock released while it runs, so its box is recorded before the
    // result is known and completed afterwards.
    if (taken && answer.by) {
        // Recorded first: what the answer does while the box is up comes after it.
        const std::size_t index = boxes_.size();
        // A provisional value, which Boxes() shows if it is called while the function is still
        // running.
        box.answer = NegativeAnswer(flags);
        boxes_.push_back(box);
        // The function may show further boxes or queue answers on this host, which would block if
        // the lock were still held.
        lock.unlock();
        answer.result = answer.by(box);
        lock.lock();
        box.answer = Judge(box, taken, answer);
        // The function may have called Clear(), leaving no record at this index.
        if (index < boxes_.size()) boxes_[index].answer = box.answer;
        return box.answer;
    }
    box.answer = Judge(box, taken, answer);
    boxes_.push_back(box);
    return box.answer;
}

// Locks for itself, unlike TakeBoxAnswer, so it must be called without the lock. An answer of
// another kind is left at the front, so one missing form answer does not use up the answer to a
// later question.
bool ScriptedHost::TakeFormAnswer(const FormDialog& form, Answer& answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answers_.empty() || answers_.front().kind != Answer::Kind::Form) {
        Fail("unexpected form \"" + form.title + "\"");
        return false;
    }
    answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

// The controls are copied, so edits made later in the round do not change the record.
void ScriptedHost::RecordForm(const FormDialog& form, int focusId) {
    Form shown;
    shown.title = form.title;
    shown.controls = form.controls;
    shown.focusId = focusId;
    shown.helpFile = form.helpFile;
    shown.helpTopic = form.helpTopic;
    shown.thread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(mutex_);
    forms_.push_back(std::move(shown));
}

// Expects mutex_ to be held. Each edit suits one kind of control; on a mismatch the failure is
// recorded and the control stays as it was.
void ScriptedHost::ApplyEdit(FormControl& control, const Edit& edit) {
    const std::string where = "control " + std::to_string(edit.id);
    switch (edit.what) {
        case Edit::What::Text:
            if (control.kind != FormControl::Kind::Number) {
                Fail(where + " is not a number field");
                return;
            }
            control.text = edit.text;
            return;
        case Edit::What::Selection:
            if (control.kind != FormControl::Kind::DropDown) {
                Fail(where + " is not a drop-down list");
                return;
            }
            // With three entries the positions 0 to 2 are accepted, and -1 clears the selection.
            if (edit.selection < -1 || edit.selection >= control.list.GetCount()) {
                Fail(where + " has no entry " + std::to_string(edit.selection));
                return;
            }
            control.list.SetCurSel(edit.selection);
            return;
        case Edit::What::SelectText:
            if (control.kind != FormControl::Kind::DropDown) {
                Fail(where + " is not a drop-down list");
                return;
            }
            if (control.list.SelectString(edit.text) == ComboBox::CB_ERR) {
                Fail(where + " has no entry \"" + edit.text + "\"");
            }
            return;
        case Edit::What::Checked:
            if (control.kind != FormControl::Kind::CheckBox) {
                Fail(where + " is not a check box");
                return;
            }
            control.checked = edit.checked;
            return;
    }
}

// Applies the edits in order, so a later edit of the same control wins. A failed edit does not
// stop the ones after it.
void ScriptedHost::ApplyEdits(FormDialog& form, const std::vector<Edit>& edits) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Edit& edit : edits) {
        FormControl* target = nullptr;
        for (FormControl& control : form.controls) {
            if (control.id == edit.id) {
                target = &control;
                break;
            }
        }
        if (target == nullptr) {
            // A disabled or hidden control is refused as well, since a user could not change it
            // either.
            Fail("form \"" + form.title + "\" has no control " + std::to_string(edit.id));
        } else if (!target->enabled || !target->visible) {
            Fail("control " + std::to_string(edit.id) + " of \"" + form.title + "\" cannot be edited");
        } else {
            ApplyEdit(*target, edit);
        }
    }
}

// Each pass is one round: record the form, take an answer, apply its edits, press the button. The
// loop ends on Cancel, on an accepted OK, or when the front of the queue holds no form answer, so
// a form that keeps refusing cannot loop for ever once the script runs out.
int ScriptedHost::RunForm(FormDialog& form) {
    int focusId = 0;
    for (;;) {
        RecordForm(form, focusId);
        Answer answer;
        if (!TakeFormAnswer(form, answer)) {
            return IDCANCEL;
        }
        // The edits are applied whatever the button, so they reach the form's controls even when
        // Cancel follows.
        ApplyEdits(form, answer.edits);
        switch (answer.button) {
            case Button::Cancel:
                return IDCANCEL;
            case Button::Help:
                if (form.helpFile.empty()) {
                    // Fail needs the lock, and ApplyEdits has already released it.
                    std::lock_guard<std::mutex> lock(mutex_);
                    Fail("form \"" + form.title + "\" has no " + ButtonName(answer.button) + " button");
                }
                // The lock is not held: Help and Accept come back into this host.
                form.Help();
                break;
            case Button::OK:
                // When Accept refuses, focusId keeps what it set and goes into the next round's
                // record. A form refused once and then accepted therefore appears twice in
                // Forms(), the second time with that focus.
                if (form.Accept(focusId)) {
                    return IDOK;
                }
                break;
        }
    }
}

void ScriptedHost::ShowHelp(const std::string& file, int topic) {
    std::lock_guard<std::mutex> lock(mutex_);
    helps_.push_back(Help{file, topic});
}

bool ScriptedHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the queue is checked, so FileRequests() lists unexpected windows too.
    fileRequests_.push_back(request);
    if (answers_.empty() || answers_.front().kind != Answer::Kind::File) {
        Fail("unexpected file window \"" + request.title + "\"");
        return false;
    }
    const std::string chosen = std::move(answers_.front().path);
    answers_.pop_front();
    // A scripted cancel: path is left unchanged and no failure is recorded.
    if (chosen.empty()) {
        return false;
    }
    path = chosen;
    return true;
}

void ScriptedHost::BeginWaitCursor() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++waitDepth_;
}

void ScriptedHost::EndWaitCursor() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Not held at zero, so an End without its Begin shows up as a negative depth.
    --waitDepth_;
}

// This and the getters below return copies made under the lock, so a test can look through them
// while another thread still shows boxes.
std::vector<ScriptedHost::Box> ScriptedHost::Boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

std::vector<std::string> ScriptedHost::Texts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(boxes_.size());
    for (const Box& box : boxes_) {
        texts.push_back(box.text);
    }
    return texts;
}

std::vector<ScriptedHost::Form> ScriptedHost::Forms() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return forms_;
}

std::vector<ScriptedHost::Help> ScriptedHost::Helps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return helps_;
}

std::vector<FileDialogRequest> ScriptedHost::FileRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fileRequests_;
}

std::vector<std::string> ScriptedHost::Failures() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failures_;
}

std::size_t ScriptedHost::PendingAnswers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_.size();
}

int ScriptedHost::WaitCursorDepth() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waitDepth_;
}

// The wait depth is reset as well, so a cursor still open at this point would bring it to -1 when
// it ends.
void ScriptedHost::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.clear();
    boxes_.clear();
    forms_.clear();
    helps_.clear();
    fileRequests_.clear();
    failures_.clear();
    waitDepth_ = 0;
}

}  // namespace vq
