/*
 * Supplies the general settings editor with text fields for its five registers and fills them from
 * the editing object. The fields must exist and be placed before Open() runs.
 */
#include "CPLCGeneralDlg.h"

#include <QLineEdit>

#include "editors/TVQGeneralSettingsEditing.h"
#include "model/TVQTag.h"

namespace vq {

CPLCGeneralDlg::CPLCGeneralDlg(TVQProject& project, QWidget* parent) : CMsgGeneralDlg(project, parent) {
    // A reference to the pointer, so that the new field lands in lines_ and not in a copy.
    for (QLineEdit*& line : lines_) line = new QLineEdit(this);
    passwordRegister_ = new QLineEdit(this);
    PlaceAddressFields({lines_[0], lines_[1], lines_[2], lines_[3]}, passwordRegister_);
    Open();
}

void CPLCGeneralDlg::ShowAddresses() {
    for (int n = 1; n <= 4; ++n) {
        QLineEdit* field = lines_[static_cast<std::size_t>(n - 1)];
        field->setText(QString::fromStdString(Editing().Line(n).Address()));
        // A line the model lacks still shows its address, but can't be edited.
        field->setEnabled(Editing().LineEnabled(n));
    }
    passwordRegister_->setText(QString::fromStdString(Editing().PasswordRegister().Address()));
    passwordRegister_->setEnabled(Editing().PasswordsEnabled());
}

std::string CPLCGeneralDlg::Text(const QLineEdit* field) { return field->text().toStdString(); }

void CPLCGeneralDlg::FocusSelected(QLineEdit* field) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace vq
