/*
 * Provides the set-point editor with selectors for the set point, the variable decimal point and
 * the selection address. User choices are passed on as address edits, while the Show methods put a
 * tag's name into a selector and the getters return what is entered.
 */
#include "CTNDSPConfigDlg.h"

#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "tagmap/CMerrowCombo.h"

namespace vq {

CTNDSPConfigDlg::CTNDSPConfigDlg(TVQProject& project, QWidget* parent) : CSPConfigDlg(project, parent) {
    setPoint_ = new CMerrowCombo(project.CurrentTagTable(), this);
    variable_ = new CMerrowCombo(project.CurrentTagTable(), this);
    selection_ = new CMerrowCombo(project.CurrentTagTable(), this);
    PlaceAddressFields(setPoint_, variable_, selection_);
    // A choice in a selector is what typing is in an address field.
    connect(setPoint_, &QComboBox::activated, this, [this] { RowAddressEdited(); });
    // QComboBox emits activated for a user's choice only, not for a change made by code, so
    // filling the lists and the Show methods do not come back as edits.
    connect(variable_, &QComboBox::activated, this, [this] { RowAddressEdited(); });
    // The selection address has its own handler; the other two selectors share the row handler.
    connect(selection_, &QComboBox::activated, this, [this] { SelectionAddressEdited(); });
    for (CMerrowCombo* selector : {setPoint_, variable_, selection_}) selector->FillTagNames();
    Open();
}

void CTNDSPConfigDlg::ShowSetPointTag(const TVQTag& tag) { setPoint_->SelectTagName(tag.TagName()); }

void CTNDSPConfigDlg::ShowVariableDecimalPointTag(const TVQTag& tag) { variable_->SelectTagName(tag.TagName()); }

void CTNDSPConfigDlg::ShowSelectionTag(const TVQTag& tag) { selection_->SelectTagName(tag.TagName()); }

std::string CTNDSPConfigDlg::GetVariableDecimalPointAddress() const { return variable_->EnteredAddress(); }

std::string CTNDSPConfigDlg::GetSetPointAddress() const { return setPoint_->EnteredAddress(); }

std::string CTNDSPConfigDlg::GetSelectionAddress() const { return selection_->EnteredAddress(); }

}  // namespace vq
