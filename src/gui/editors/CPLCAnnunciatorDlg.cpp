/*
 * Gives the annunciator editor a text field for its address. The constructor places the field
 * before calling Open(), so an override called from there finds address_ set; addresses pass
 * through as entered, without checks here.
 */
#include "CPLCAnnunciatorDlg.h"

#include <QLineEdit>

#include "model/TVQTag.h"

namespace vq {

CPLCAnnunciatorDlg::CPLCAnnunciatorDlg(TVQProject& project, QWidget* parent) : CAnnunciatorDlg(project, parent) {
    address_ = new QLineEdit(this);
    PlaceAddressField(address_);
    Open();
}

std::string CPLCAnnunciatorDlg::GetAnnunciatorAddress() const { return address_->text().toStdString(); }

void CPLCAnnunciatorDlg::ShowAnnunciatorTag(const TVQTag& tag) {
    address_->setText(QString::fromStdString(tag.Address()));
}

void CPLCAnnunciatorDlg::FocusAnnunciatorAddress() {
    address_->setFocus(Qt::OtherFocusReason);
    address_->selectAll();
}

}  // namespace vq
