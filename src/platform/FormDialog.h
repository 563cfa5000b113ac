// A modal form dialog described by its owner (a driver module or a window): number
// fields with ranges, drop-down lists, check boxes and static texts, with OK, Cancel
// and an optional Help button. The host shows it and lets the user edit the controls;
// on OK it calls Accept(), which applies the standard number checks and the owner's
// validator, and keeps the dialog open (with the focus moved) when either refuses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ComboBox.h"

namespace vq {

struct FormControl {
    enum class Kind { Number, DropDown, CheckBox, StaticText };

    int id = 0;
    Kind kind = Kind::StaticText;
    std::string label;       // caption shown beside the control (static text: its text)
    bool enabled = true;
    bool visible = true;

    // Number: the text the user edits, and its range; Accept() converts it into value.
    std::string text;
    long value = 0;
    long min = 0;
    long max = 0;

    // DropDown
    ComboBox list;

    // CheckBox
    bool checked = false;
};

class FormDialog {
public:
    // Validator run on OK after the number checks: return false to keep the dialog open;
    // set focusId to the control that should get the focus.
    using Validator = std::function<bool(FormDialog& form, int& focusId)>;

    std::string title;
    std::vector<FormControl> controls;
    std::string helpFile;  // empty: no Help button
    int helpTopic = 0;
    Validator validator;

    FormControl& AddNumber(int id, const std::string& label, long value, long min, long max);
    FormControl& AddDropDown(int id, const std::string& label);
    FormControl& AddCheckBox(int id, const std::string& label, bool checked);
    FormControl& AddStatic(int id, const std::string& text);

    // The control with this id; throws std::out_of_range when there is none.
    FormControl& Control(int id);
    const FormControl& Control(int id) const;

    // OK pressed: converts every enabled number field (showing "Please enter an integer."
    // or "Please enter an integer between %d and %d." through the host on failure), then
    // runs the validator. Returns true when the dialog may close; otherwise focusId names
    // the control to focus.
    bool Accept(int& focusId);

    // Help pressed: opens helpFile at helpTopic through the host.
    void Help() const;
};

}  // namespace vq
