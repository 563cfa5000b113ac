// A form dialog of the platform layer (a driver module's attribute dialog, say) as a Qt
// dialog: a label beside every number field and list, check boxes and static texts in
// order, then OK, Cancel and Help when the form has a help file. OK takes the widgets'
// values into the form and asks FormDialog::Accept, which shows the standard number
// messages and runs the owner's validator; a refusal keeps the dialog open with the focus
// on the control it names.
#pragma once

#include <QDialog>
#include <map>

namespace vq {

class FormDialog;

class QtFormDialog : public QDialog {
    Q_OBJECT

public:
    QtFormDialog(FormDialog& form, QWidget* parent);

    void accept() override;

    // The widget that edits the control with this id (null when there is none).
    QWidget* ControlWidget(int id) const;

    // The form's own help (its module's help file at its topic), for Help and F1.
    bool HasHelp() const;
    void ShowHelp() const;

private:
    void BuildControls();
    void TakeValues();

    FormDialog& form_;
    std::map<int, QWidget*> widgets_;
};

}  // namespace vq
