/*
 * Connects three address fields to the set-point editor: the base fills them through the Show
 * operations, reads them through the getters and hears of user edits through two notifications.
 * Fields and connections are in place before Open() runs.
 */
#include "CPLCSPConfigDlg.h"

#include <QLineEdit>

#include "model/TVQTag.h"

namespace vq {

CPLCSPConfigDlg::CPLCSPConfigDlg(TVQProject& project, QWidget* parent) : CSPConfigDlg(project, parent) {
    setPoint_ = new QLineEdit(this);
    variable_ = new QLineEdit(this);
    selection_ = new QLineEdit(this);
    PlaceAddressFields(setPoint_, variable_, selection_);
    // The set point and the variable decimal point share one notification, while the selection has
    // its own. textEdited stays silent on setText(), so showing a tag doesn't count as an edit.
    connect(setPoint_, &QLineEdit::textEdited, this, [this] { RowAddressEdited(); });
    connect(variable_, &QLineEdit::textEdited, this, [this] { RowAddressEdited(); });
    connect(selection_, &QLineEdit::textEdited, this, [this] { SelectionAddressEdited(); });
    Open();
}

void CPLCSPConfigDlg::ShowSetPointTag(const TVQTag& tag) { setPoint_->setText(QString::fromStdString(tag.Address())); }

void CPLCSPConfigDlg::ShowVariableDecimalPointTag(const TVQTag& tag) {
    variable_->setText(QString::fromStdString(tag.Address()));
}

void CPLCSPConfigDlg::ShowSelectionTag(const TVQTag& tag) {
    selection_->setText(QString::fromStdString(tag.Address()));
}

std::string CPLCSPConfigDlg::GetVariableDecimalPointAddress() const { return variable_->text().toStdString(); }

std::string CPLCSPConfigDlg::GetSetPointAddress() const { return setPoint_->text().toStdString(); }

std::string CPLCSPConfigDlg::GetSelectionAddress() const { return selection_->text().toStdString(); }

}  // namespace vq
