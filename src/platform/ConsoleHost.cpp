/*
 * Turns message boxes, forms and file windows into text on one descriptor and reads the answers as
 * lines from another. Questions pass through Write and ReadLine, and the typed word is mapped to a
 * button id or a control value. A form runs in rounds: the fields are asked, then the button, then
 * Accept decides whether another round is needed. One mutex keeps the dialogue of one thread from
 * mixing with that of another; the private helpers do not lock, so the public calls hold it around
 * them. End of input while asking counts as a refusal and sets unanswered_.
 */
#include "ConsoleHost.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "FormDialog.h"
#include "TVQSettings.h"

namespace vq {

namespace {

// Drops blanks, tabs and carriage returns anywhere in the text, not just at the ends, so " Y es\r"
// becomes "yes".
std::string Lowered(const std::string& text) {
    std::string lowered;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r') {
            lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return lowered;
}

bool IsQuestion(unsigned flags) { return (flags & MB_TYPEMASK) != MB_OK; }

std::string ControlValue(const FormControl& control) {
    switch (control.kind) {
        case FormControl::Kind::Number:
            return control.text;
        case FormControl::Kind::DropDown:
            // With no selection GetCurSel gives -1 and GetLBText an empty text, so the prompt
            // shows empty brackets.
            return control.list.GetLBText(control.list.GetCurSel());
        case FormControl::Kind::CheckBox:
            return control.checked ? "[x]" : "[ ]";
        case FormControl::Kind::StaticText:
            break;
    }
    return std::string();
}

}  // namespace

ConsoleHost::ConsoleHost(const Options& options) : options_(options) {}

bool ConsoleHost::CanAsk() const { return ::isatty(options_.inputFd) == 1; }

// A write may take only part of the text, so the loop goes on from the first unwritten byte. An
// interrupted call is repeated; after another error the rest is dropped without a report.
void ConsoleHost::Write(const std::string& text) const {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(options_.outputFd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

// Reads one byte at a time so that nothing beyond the newline is taken from the descriptor. A last
// line without a newline still counts as Read, and the next call then reports EndOfInput. A read
// error is treated like the end of input.
ConsoleHost::Line ConsoleHost::ReadLine(std::string& line) const {
    line.clear();
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(options_.inputFd, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return line.empty() ? Line::EndOfInput : Line::Read;
        }
        if (c == '\n') {
            return Line::Read;
        }
        line += c;
    }
}

// A second preset for the same text replaces the first. The result is returned as given, without a
// check that the box has such a button.
void ConsoleHost::PresetAnswer(const std::string& text, int result) {
    std::lock_guard<std::mutex> lock(mutex_);
    presets_[text] = result;
}

int ConsoleHost::AffirmativeAnswer(unsigned flags) {
    const unsigned buttons = flags & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

int ConsoleHost::DefaultAnswer(unsigned flags) {
    // The default button is held from bit 8 up: 0x100 gives position 1, the second button. A
    // position the box does not have falls back to the first button.
    const unsigned position = (flags & MB_DEFMASK) >> 8;
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return position == 1 ? IDCANCEL : IDOK;
        case MB_YESNO:
            return position == 1 ? IDNO : IDYES;
        case MB_YESNOCANCEL:
            return position == 1 ? IDNO : position == 2 ? IDCANCEL : IDYES;
        default:
            return IDOK;
    }
}

std::string ConsoleHost::ButtonPrompt(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return "[O]K / [C]ancel? ";
        case MB_YESNO:
            return "[Y]es / [N]o? ";
        case MB_YESNOCANCEL:
            return "[Y]es / [N]o / [C]ancel? ";
        default:
            return std::string();
    }
}

// Returns 0 for a word that names none of the box's buttons, which AskButtons takes as a reason to
// ask again. A line of blanks alone counts as empty and picks the default button.
int ConsoleHost::ParseButton(unsigned flags, const std::string& answer) {
    const std::string word = Lowered(answer);
    const unsigned buttons = flags & MB_TYPEMASK;
    const bool hasOk = buttons == MB_OKCANCEL;
    const bool hasYesNo = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
    const bool hasCancel = buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL;
    if (word.empty()) {
        return DefaultAnswer(flags);
    }
    if (hasOk && (word == "o" || word == "ok")) {
        return IDOK;
    }
    if (hasYesNo && (word == "y" || word == "yes")) {
        return IDYES;
    }
    if (hasYesNo && (word == "n" || word == "no")) {
        return IDNO;
    }
    if (hasCancel && (word == "c" || word == "cancel")) {
        return IDCANCEL;
    }
    return 0;
}

int ConsoleHost::AskButtons(unsigned flags) {
    for (;;) {
        Write(ButtonPrompt(flags));
        std::string line;
        if (ReadLine(line) == Line::EndOfInput) {
            Write("\n");
            unanswered_.store(true);
            return NegativeAnswer(flags);
        }
        const int answer = ParseButton(flags, line);
        if (answer != 0) {
            return answer;
        }
    }
}

int ConsoleHost::MessageBox(const std::string& text, const std::string& /*caption*/, unsigned flags) {
    // Held until the answer is in, so a box from another thread cannot print between the question
    // and its reply. The mutex is not recursive, so nothing called from here may lock it again.
    std::lock_guard<std::mutex> lock(mutex_);
    Write(text + "\n");
    if (!IsQuestion(flags)) {
        return IDOK;
    }
    const auto preset = presets_.find(text);
    if (preset != presets_.end()) {
        return preset->second;
    }
    if (options_.assumeYes) {
        return AffirmativeAnswer(flags);
    }
    if (CanAsk()) {
        return AskButtons(flags);
    }
    unanswered_.store(true);
    return NegativeAnswer(flags);
}

// Collects the visible controls into one string first, so the form goes out in a single Write.
void ConsoleHost::WriteForm(const FormDialog& form) const {
    std::string block = form.title + "\n";
    for (const FormControl& control : form.controls) {
        if (!control.visible) {
            continue;
        }
        if (control.kind == FormControl::Kind::StaticText) {
            block += "  " + control.label + "\n";
        } else {
            block += "  " + control.label + ": " + ControlValue(control) +
                     (control.enabled ? "" : " (fixed)") + "\n";
        }
    }
    Write(block);
}

// Returns false only at the end of input; an answer that does not fit repeats the prompt. An empty
// line keeps the current value, shown in brackets. A number is stored as typed, with no check
// here.
bool ConsoleHost::AskControl(FormControl& control) {
    for (;;) {
        std::string prompt = control.label;
        if (control.kind == FormControl::Kind::DropDown) {
            for (int i = 0; i < control.list.GetCount(); ++i) {
                prompt += (i == 0 ? " (" : ", ") + std::to_string(i + 1) + " " + control.list.GetLBText(i);
            }
            prompt += control.list.GetCount() > 0 ? ")" : "";
        } else if (control.kind == FormControl::Kind::CheckBox) {
            prompt += " (y/n)";
        }
        Write(prompt + " [" + ControlValue(control) + "]: ");
        std::string line;
        if (ReadLine(line) == Line::EndOfInput) {
            Write("\n");
            return false;
        }
        if (line.empty()) {
            return true;
        }
        switch (control.kind) {
            case FormControl::Kind::Number:
                control.text = line;
                return true;
            case FormControl::Kind::DropDown: {
                // The exact text is tried before the position, so in a list holding an entry "3",
                // typing 3 picks that entry and not the third one.
                if (control.list.SelectString(line) != ComboBox::CB_ERR) {
                    return true;
                }
                const std::string digits = Lowered(line);
                // At most three digits keep std::stoi within range. Positions are shown from 1, so
                // "2" selects index 1, while "0" gives -1 and is refused.
                if (!digits.empty() && digits.size() < 4 &&
                    digits.find_first_not_of("0123456789") == std::string::npos) {
                    const int position = std::stoi(digits) - 1;
                    if (position >= 0 && position < control.list.GetCount()) {
                        control.list.SetCurSel(position);
                        return true;
                    }
                }
                // Leaves the switch but not the loop, so the field is asked again.
                break;
            }
            case FormControl::Kind::CheckBox: {
                const std::string word = Lowered(line);
                if (word == "y" || word == "yes" || word == "n" || word == "no") {
                    control.checked = word[0] == 'y';
                    return true;
                }
                break;
            }
            case FormControl::Kind::StaticText:
                return true;
        }
    }
}

// A focusId of 0 asks every editable field in order. If the focused field is missing or cannot be
// edited, the first loop finds nothing and all of them are asked as well.
bool ConsoleHost::AskControls(FormDialog& form, int focusId) {
    const auto editable = [](const FormControl& control) {
        return control.visible && control.enabled && control.kind != FormControl::Kind::StaticText;
    };
    // After a refused OK only the field the dialog put the focus on is asked again.
    for (FormControl& control : form.controls) {
        if (focusId != 0 && control.id == focusId && editable(control)) {
            return AskControl(control);
        }
    }
    for (FormControl& control : form.controls) {
        if (editable(control) && !AskControl(control)) {
            return false;
        }
    }
    return true;
}

// Besides IDOK and IDCANCEL this returns -1 for help and 0 at the end of input, two values RunForm
// handles itself. An empty line means OK.
int ConsoleHost::AskFormButton(const FormDialog& form) {
    const bool hasHelp = !form.helpFile.empty();
    for (;;) {
        Write(hasHelp ? "[O]K / [C]ancel / [H]elp? " : "[O]K / [C]ancel? ");
        std::string line;
        if (ReadLine(line) == Line::EndOfInput) {
            Write("\n");
            return 0;
        }
        const std::string word = Lowered(line);
        if (word.empty() || word == "o" || word == "ok") {
            return IDOK;
        }
        if (word == "c" || word == "cancel") {
            return IDCANCEL;
        }
        if (hasHelp && (word == "h" || word == "help")) {
            return -1;
        }
    }
}

int ConsoleHost::RunForm(FormDialog& form) {
    {
        // The lock covers only the writing, because Accept below may open a box, and MessageBox
        // takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        WriteForm(form);
    }
    int focusId = 0;
    if (options_.assumeYes) {
        // Accepted as shown; a form that refuses its own values counts as cancelled.
        return form.Accept(focusId) ? IDOK : IDCANCEL;
    }
    if (!CanAsk()) {
        unanswered_.store(true);
        return IDCANCEL;
    }
    for (;;) {
        int button = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // End of input in a field or at the button prompt both come out as 0, so the form is
            // cancelled and marked unanswered in one place.
            button = AskControls(form, focusId) ? AskFormButton(form) : 0;
        }
        if (button == 0) {
            unanswered_.store(true);
            return IDCANCEL;
        }
        if (button == IDCANCEL) {
            return IDCANCEL;
        }
        if (button == -1) {
            // Runs without the lock, since ShowHelp on this host takes it. Afterwards all fields
            // are asked again, with the values entered so far as defaults.
            form.Help();
            focusId = 0;
            continue;
        }
        // Accept shows its own boxes through this host, so the lock is not held.
        focusId = 0;
        // A refusal can leave the id of the offending field in focusId, and the next round then
        // asks just that one. If it stays 0, the whole form is asked again.
        if (form.Accept(focusId)) {
            return IDOK;
        }
    }
}

void ConsoleHost::ShowHelp(const std::string& file, int topic) {
    const std::string line = "Help: " + HelpFilePath(file) + ", topic " + std::to_string(topic) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    Write(line);
}

// An empty line takes the initial path. If that is empty too, the choice is cancelled without
// being marked unanswered, because the user was asked. The caller's path changes only on success.
bool ConsoleHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!CanAsk()) {
        unanswered_.store(true);
        return false;
    }
    Write(request.title + (request.initialPath.empty() ? "" : " [" + request.initialPath + "]") + ": ");
    std::string line;
    if (ReadLine(line) == Line::EndOfInput) {
        Write("\n");
        unanswered_.store(true);
        return false;
    }
    if (line.empty()) {
        line = request.initialPath;
    }
    if (line.empty()) {
        return false;
    }
    path = line;
    return true;
}

}  // namespace vq
