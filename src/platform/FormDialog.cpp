/*
 * Builds a form's control list and checks it when the user presses OK. The Add methods append to
 * one vector, and Control() finds an entry by its id with a linear search. Accept() works on the
 * text left in each enabled number field: parse, range check, store. Only when all of them pass
 * does the validator run, so it can rely on converted values.
 */
#include "FormDialog.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "UiHost.h"

namespace vq {

namespace {

// The reference points into the vector, so it holds only until the next control is added, which
// may move the elements.
FormControl& Append(std::vector<FormControl>& controls, int id, FormControl::Kind kind,
                    const std::string& label) {
    FormControl control;
    control.id = id;
    control.kind = kind;
    control.label = label;
    controls.push_back(std::move(control));
    return controls.back();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An integer field's text: blanks around an optionally signed run of decimal digits.
bool ParseInteger(const std::string& text, long& value) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    std::size_t digits = begin;
    if (digits < end && (text[digits] == '-' || text[digits] == '+')) {
        ++digits;
    }
    // Empty text, blanks only or a lone sign end up here, with no digit left.
    if (digits == end) {
        return false;
    }
    for (std::size_t i = digits; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // The loop above has checked the digits, so strtol() only has to convert: " -30 " becomes
    // "-30" and then -30.
    const std::string number = text.substr(begin, end - begin);
    // strtol() sets errno only on failure, so an old ERANGE must be cleared first; a number too
    // large for long is refused, not clamped.
    errno = 0;
    char* stop = nullptr;
    const long parsed = std::strtol(number.c_str(), &stop, 10);
    if (errno == ERANGE) {
        return false;
    }
    value = parsed;
    return true;
}

std::string RangeText(long min, long max) {
    return "Please enter an integer between " + std::to_string(min) + " and " + std::to_string(max) + ".";
}

}  // namespace

FormControl& FormDialog::AddNumber(int id, const std::string& label, long value, long min, long max) {
    FormControl& control = Append(controls, id, FormControl::Kind::Number, label);
    control.value = value;
    control.text = std::to_string(value);
    control.min = min;
    control.max = max;
    return control;
}

FormControl& FormDialog::AddDropDown(int id, const std::string& label) {
    return Append(controls, id, FormControl::Kind::DropDown, label);
}

FormControl& FormDialog::AddCheckBox(int id, const std::string& label, bool checked) {
    FormControl& control = Append(controls, id, FormControl::Kind::CheckBox, label);
    control.checked = checked;
    return control;
}

FormControl& FormDialog::AddStatic(int id, const std::string& text) {
    return Append(controls, id, FormControl::Kind::StaticText, text);
}

FormControl& FormDialog::Control(int id) {
    for (FormControl& control : controls) {
        if (control.id == id) {
            return control;
        }
    }
    throw std::out_of_range("form \"" + title + "\" has no control " + std::to_string(id));
}

const FormControl& FormDialog::Control(int id) const { return const_cast<FormDialog&>(*this).Control(id); }

bool FormDialog::Accept(int& focusId) {
    // Field by field in order; the first field that does not convert stops the checks.
    for (FormControl& control : controls) {
        // A disabled number field is not checked and keeps its earlier value, whatever its text
        // says.
        if (control.kind != FormControl::Kind::Number || !control.enabled) {
            continue;
        }
        long value = 0;
        if (!ParseInteger(control.text, value)) {
            MessageBox("Please enter an integer.", std::string(), MB_OK | MB_ICONEXCLAMATION);
            focusId = control.id;
            return false;
        }
        if (value < control.min || value > control.max) {
            MessageBox(RangeText(control.min, control.max), std::string(), MB_OK | MB_ICONEXCLAMATION);
            focusId = control.id;
            return false;
        }
        // Fields before a refused one have already been stored by then, so after a false return
        // the values may be a mix of new and old.
        control.value = value;
    }
    if (validator) {
        // The validator gets a copy, so its choice reaches focusId only when it refuses.
        int validatorFocus = focusId;
        if (!validator(*this, validatorFocus)) {
            focusId = validatorFocus;
            return false;
        }
    }
    return true;
}

void FormDialog::Help() const {
    if (!helpFile.empty()) {
        ShowHelp(helpFile, helpTopic);
    }
}

}  // namespace vq
