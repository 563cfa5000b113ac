/*
 * Provides the two word fields of the LED and button editor and hands their text to the base. The
 * constructor places them, calls Open(), then loads both addresses from the record; later reads
 * come from the fields, not the record.
 */
#include "CPLCLedDlg.h"

#include <QLineEdit>

#include "editors/TVQLedButtonEditing.h"
#include "model/TVQLedButtonSet.h"

namespace vq {

namespace {

void FocusSelected(QLineEdit* field) {
    // Selecting the whole text lets the next keystroke replace it.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace

CPLCLedDlg::CPLCLedDlg(TVQProject& project, QWidget* parent) : CLedDlg(project, parent) {
    ledWord_ = new QLineEdit(this);
    buttonWord_ = new QLineEdit(this);
    PlaceWordFields(ledWord_, buttonWord_);
    Open();
    ledWord_->setText(QString::fromStdString(Editing().Record().LedWord().Address()));
    buttonWord_->setText(QString::fromStdString(Editing().Record().ButtonWord().Address()));
}

std::string CPLCLedDlg::GetLedWordAddress() const { return ledWord_->text().toStdString(); }

std::string CPLCLedDlg::GetButtonWordAddress() const { return buttonWord_->text().toStdString(); }

void CPLCLedDlg::FocusLedWord() { FocusSelected(ledWord_); }

void CPLCLedDlg::FocusButtonWord() { FocusSelected(buttonWord_); }

}  // namespace vq
