/*
 * Supplies four line selectors and a password register selector to the general settings editor.
 * The constructor creates, places and fills them before it calls Open. ShowAddresses then carries
 * tag names and enabled states from the editing object into the selectors, and the getters read
 * the entered addresses back out.
 */
#include "CTNDGeneralDlg.h"

#include "editors/TVQGeneralSettingsEditing.h"
#include "model/TVQProject.h"
#include "model/TVQTag.h"
#include "tagmap/CMerrowCombo.h"

namespace vq {

CTNDGeneralDlg::CTNDGeneralDlg(TVQProject& project, QWidget* parent) : CMsgGeneralDlg(project, parent) {
    // The loop variable is a reference to the array element, so each new selector is stored in
    // lines_; a plain pointer copy would leave the array null.
    for (CMerrowCombo*& line : lines_) line = new CMerrowCombo(project.CurrentTagTable(), this);
    passwordRegister_ = new CMerrowCombo(project.CurrentTagTable(), this);
    PlaceAddressFields({lines_[0], lines_[1], lines_[2], lines_[3]}, passwordRegister_);
    for (CMerrowCombo* line : lines_) line->FillTagNames();
    passwordRegister_->FillTagNames();
    Open();
}

void CTNDGeneralDlg::ShowAddresses() {
    for (int n = 1; n <= 4; ++n) {
        CMerrowCombo* selector = lines_[static_cast<std::size_t>(n - 1)];
        selector->SelectTagName(Editing().Line(n).TagName());
        // The name is set whether or not the line is enabled, so a disabled selector is still
        // given its tag.
        selector->setEnabled(Editing().LineEnabled(n));
    }
    passwordRegister_->SelectTagName(Editing().PasswordRegister().TagName());
    passwordRegister_->setEnabled(Editing().PasswordsEnabled());
}

std::string CTNDGeneralDlg::GetLine1Address() const { return lines_[0]->EnteredAddress(); }
std::string CTNDGeneralDlg::GetLine2Address() const { return lines_[1]->EnteredAddress(); }
std::string CTNDGeneralDlg::GetLine3Address() const { return lines_[2]->EnteredAddress(); }
std::string CTNDGeneralDlg::GetLine4Address() const { return lines_[3]->EnteredAddress(); }
std::string CTNDGeneralDlg::GetPasswordRegisterAddress() const { return passwordRegister_->EnteredAddress(); }
void CTNDGeneralDlg::FocusPasswordRegister() { passwordRegister_->setFocus(Qt::OtherFocusReason); }
void CTNDGeneralDlg::FocusLine1() { lines_[0]->setFocus(Qt::OtherFocusReason); }
void CTNDGeneralDlg::FocusLine2() { lines_[1]->setFocus(Qt::OtherFocusReason); }
void CTNDGeneralDlg::FocusLine3() { lines_[2]->setFocus(Qt::OtherFocusReason); }
void CTNDGeneralDlg::FocusLine4() { lines_[3]->setFocus(Qt::OtherFocusReason); }

}  // namespace vq
