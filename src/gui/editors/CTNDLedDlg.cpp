/*
 * Offers the LED word and the button word as selectors over one tag table. The constructor places
 * both, opens the editor, and then fills them and shows the record's current words.
 */
#include "CTNDLedDlg.h"

#include "editors/TVQLedButtonEditing.h"
#include "model/TVQLedButtonSet.h"
#include "model/TVQProject.h"
#include "tagmap/CMerrowCombo.h"

namespace vq {

CTNDLedDlg::CTNDLedDlg(TVQProject& project, QWidget* parent) : CLedDlg(project, parent) {
    ledWord_ = new CMerrowCombo(project.CurrentTagTable(), this);
    buttonWord_ = new CMerrowCombo(project.CurrentTagTable(), this);
    PlaceWordFields(ledWord_, buttonWord_);
    Open();
    // Nothing in this class shows a tag later on, so the constructor selects both names itself,
    // after filling, when the lists have their names.
    ledWord_->FillTagNames();
    buttonWord_->FillTagNames();
    ledWord_->SelectTagName(Editing().Record().LedWord().TagName());
    buttonWord_->SelectTagName(Editing().Record().ButtonWord().TagName());
}

std::string CTNDLedDlg::GetLedWordAddress() const { return ledWord_->EnteredAddress(); }

std::string CTNDLedDlg::GetButtonWordAddress() const { return buttonWord_->EnteredAddress(); }

void CTNDLedDlg::FocusLedWord() { ledWord_->setFocus(Qt::OtherFocusReason); }

void CTNDLedDlg::FocusButtonWord() { buttonWord_->setFocus(Qt::OtherFocusReason); }

}  // namespace vq
