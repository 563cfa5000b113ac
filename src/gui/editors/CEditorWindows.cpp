/*
 * Maps an editor command to a dialog, runs it modally and reports whether it ended with OK. Run
 * picks the address or tag-name variant through RunVariant, while the address overview has a
 * single form. Connect fills two static hooks through which one window opens another, so general
 * settings opened from the overview come back through Run.
 */
#include "CEditorWindows.h"

#include <memory>

#include "CPLCAnnunciatorDlg.h"
#include "CPLCGeneralDlg.h"
#include "CPLCLedDlg.h"
#include "CPLCMessageDlg.h"
#include "CPLCSPConfigDlg.h"
#include "CTNDAnnunciatorDlg.h"
#include "CTNDGeneralDlg.h"
#include "CTNDLedDlg.h"
#include "CTNDMessageDlg.h"
#include "CTNDSPConfigDlg.h"
#include "print/CViewAddressDlg.h"

namespace vq {

namespace {

template <typename AddressVariant, typename TagNameVariant>
bool RunVariant(bool tagNames, TVQProject& project, QWidget* parent) {
    // Owned here although it has a parent, so the dialog is destroyed on return instead of staying
    // with the parent window.
    std::unique_ptr<QDialog> dialog;
    if (tagNames) {
        dialog = std::make_unique<TagNameVariant>(project, parent);
    } else {
        dialog = std::make_unique<AddressVariant>(project, parent);
    }
    // exec is virtual, so a variant's own refusal, such as a panel without an annunciator, comes
    // out as false.
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace

bool CEditorWindows::Run(TVQProjectView::Editor editor, bool tagNames, TVQProject& project, QWidget* parent) {
    // The hooks have to be set before a dialog can use them; repeated calls change nothing.
    Connect();
    using Editor = TVQProjectView::Editor;
    switch (editor) {
        case Editor::kMessages:
            return RunVariant<CPLCMessageDlg, CTNDMessageDlg>(tagNames, project, parent);
        case Editor::kSetPoints:
            return RunVariant<CPLCSPConfigDlg, CTNDSPConfigDlg>(tagNames, project, parent);
        case Editor::kLedButtons:
            return RunVariant<CPLCLedDlg, CTNDLedDlg>(tagNames, project, parent);
        case Editor::kAnnunciator:
            return RunVariant<CPLCAnnunciatorDlg, CTNDAnnunciatorDlg>(tagNames, project, parent);
        case Editor::kGeneralSettings:
            return RunVariant<CPLCGeneralDlg, CTNDGeneralDlg>(tagNames, project, parent);
        case Editor::kAddressDatabase: {
            CViewAddressDlg dialog(project, parent);
            return dialog.exec() == QDialog::Accepted;
        }
    }
    return false;
}

void CEditorWindows::Connect() {
    // A hook that is already set is kept.
    if (!CMessageDlg::ShowAddressDatabase) {
        CMessageDlg::ShowAddressDatabase = [](TVQProject& copy, QWidget* parent) {
            CViewAddressDlg dialog(copy, parent);
            dialog.exec();
        };
    }
    if (!CViewAddressDlg::generalSettingsEditor) {
        CViewAddressDlg::generalSettingsEditor = [](TVQProject& project, bool tagNames, QWidget* parent) {
            return Run(TVQProjectView::Editor::kGeneralSettings, tagNames, project, parent);
        };
    }
}

}  // namespace vq
