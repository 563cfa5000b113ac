/*
 * Lets the annunciator word be picked from the tag names of the project's current tag table. The
 * selector is created, placed and filled before Open runs, because the address, tag and focus
 * overrides dereference it unchecked.
 */
#include "CTNDAnnunciatorDlg.h"

#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "tagmap/CMerrowCombo.h"

namespace vq {

CTNDAnnunciatorDlg::CTNDAnnunciatorDlg(TVQProject& project, QWidget* parent) : CAnnunciatorDlg(project, parent) {
    address_ = new CMerrowCombo(project.CurrentTagTable(), this);
    PlaceAddressField(address_);
    address_->FillTagNames();
    Open();
}

std::string CTNDAnnunciatorDlg::GetAnnunciatorAddress() const { return address_->EnteredAddress(); }

void CTNDAnnunciatorDlg::ShowAnnunciatorTag(const TVQTag& tag) { address_->SelectTagName(tag.TagName()); }

void CTNDAnnunciatorDlg::FocusAnnunciatorAddress() { address_->setFocus(Qt::OtherFocusReason); }

}  // namespace vq
