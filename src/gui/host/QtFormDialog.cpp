/*
 * Turns the controls of a platform form into Qt widgets, lets the user edit them and writes the
 * values back on OK. BuildControls runs once, in the constructor, and records each widget under
 * its control's id; TakeValues and accept find the widgets again through ControlWidget. The form
 * is held by reference and written to directly, so it must outlive the dialog.
 */
#include "QtFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/FormDialog.h"

namespace vq {

QtFormDialog::QtFormDialog(FormDialog& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(QString::fromStdString(form_.title));
    BuildControls();
}

void QtFormDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    for (const FormControl& control : form_.controls) {
        const QString label = QString::fromStdString(control.label);
        QWidget* widget = nullptr;
        // The kind decides the widget's class, and TakeValues casts back by the same kind without
        // checking, so a new kind needs a matching case in both places.
        switch (control.kind) {
            case FormControl::Kind::Number: {
                auto* edit = new QLineEdit(QString::fromStdString(control.text), this);
                fields->addRow(label, edit);
                widget = edit;
                break;
            }
            case FormControl::Kind::DropDown: {
                auto* list = new QComboBox(this);
                for (const std::string& item : control.list.Items()) list->addItem(QString::fromStdString(item));
                // Qt selects the first item added to an empty list, so the form's own choice is
                // set after filling; an index of -1 shows no selection.
                list->setCurrentIndex(control.list.GetCurSel());
                fields->addRow(label, list);
                widget = list;
                break;
            }
            case FormControl::Kind::CheckBox: {
                auto* box = new QCheckBox(label, this);
                box->setChecked(control.checked);
                fields->addRow(box);
                widget = box;
                break;
            }
            case FormControl::Kind::StaticText: {
                auto* text = new QLabel(label, this);
                text->setWordWrap(true);
                fields->addRow(text);
                widget = text;
                break;
            }
        }
        widget->setEnabled(control.enabled);
        if (!control.visible) {
            widget->hide();
            // Without this the caption of a hidden field would be left standing alone. Check boxes
            // and static texts take the whole row and have no caption to hide.
            if (QWidget* caption = fields->labelForField(widget)) caption->hide();
        }
        // Ids must be unique within a form: a second control with the same id replaces the first
        // one's entry, and both would then be read from one widget.
        widgets_[control.id] = widget;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    if (!form_.helpFile.empty()) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QtFormDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QtFormDialog::reject);
    layout->addWidget(buttons);
}

QWidget* QtFormDialog::ControlWidget(int id) const {
    const auto found = widgets_.find(id);
    return found != widgets_.end() ? found->second : nullptr;
}

// Disabled and hidden controls are read back too, so their values also pass through the widgets.
void QtFormDialog::TakeValues() {
    for (FormControl& control : form_.controls) {
        QWidget* widget = ControlWidget(control.id);
        switch (control.kind) {
            case FormControl::Kind::Number:
                control.text = static_cast<QLineEdit*>(widget)->text().toStdString();
                break;
            case FormControl::Kind::DropDown:
                control.list.SetCurSel(static_cast<QComboBox*>(widget)->currentIndex());
                break;
            case FormControl::Kind::CheckBox:
                control.checked = static_cast<QCheckBox*>(widget)->isChecked();
                break;
            case FormControl::Kind::StaticText:
                break;
        }
    }
}

// The values go into the form before it judges them, and they stay there after a refusal, even if
// the user then cancels.
void QtFormDialog::accept() {
    TakeValues();
    int focusId = 0;
    if (form_.Accept(focusId)) {
        QDialog::accept();
        return;
    }
    // An id that belongs to no control leaves the focus where it was. The text of a refused number
    // field is selected, so that typing replaces it.
    if (QWidget* widget = ControlWidget(focusId)) {
        widget->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
    }
}

bool QtFormDialog::HasHelp() const { return !form_.helpFile.empty(); }

void QtFormDialog::ShowHelp() const { form_.Help(); }

}  // namespace vq
