/*
 * Turns the requests of the project view into dialogs and passes the user's answer back as the
 * return value. The dialogs are locals parented to QtHost::ParentWindow(), so they are destroyed
 * before the call returns and may refer to the caller's arguments. Two requests differ: editors
 * are handed on to CEditorWindows, and status text goes to the main frame's status bar. Settings,
 * links and the install directory are reached through app_.
 */
#include "CViewWindows.h"

#include <QStatusBar>

#include "app/CMainFrame.h"
#include "app/CVQTextApp.h"
#include "app/TVQApplication.h"
#include "app/TVQLinkOpener.h"
#include "app/TVQPreflightCheck.h"
#include "editors/CEditorWindows.h"
#include "editors/TVQPortChoices.h"
#include "host/QtHost.h"
#include "operations/CCommProgDlg.h"
#include "operations/CPanelNotConfDlg.h"
#include "operations/CPanelStatusDlg.h"
#include "operations/CUpgdeFirmDlg.h"
#include "operations/TVQTransfer.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"
#include "plchost/CAddrLogDlg.h"
#include "tagmap/CTNDConvDlg.h"
#include "view/CBitmapDlg.h"
#include "view/CMultipanelImportDlg.h"

namespace vq {

std::optional<int> CViewWindows::ChoosePanelModel(int preselected) {
    CBitmapDlg dialog(preselected, QtHost::ParentWindow());
    return dialog.Choose();
}

std::optional<int> CViewWindows::ChooseImportPort(const std::array<std::string, TVQPortTable::kPortCount>& texts) {
    CMultipanelImportDlg dialog(texts, QtHost::ParentWindow());
    return dialog.Choose();
}

void CViewWindows::ShowConversionLog(const TVQConversionLog& log) {
    CAddrLogDlg dialog(log, QtHost::ParentWindow());
    dialog.exec();
}

bool CViewWindows::AskIncompleteTagMap(const std::vector<std::string>& log, const std::string& mapPath) {
    CTNDConvDlg dialog(log, mapPath, QtHost::ParentWindow());
    return dialog.Ask();
}

bool CViewWindows::RunEditor(TVQProjectView::Editor editor, bool tagNames, TVQProject& project) {
    return CEditorWindows::Run(editor, tagNames, project, QtHost::ParentWindow());
}

// Lists the ports the user can pick, then runs the dialog on the caller's transfer; exec() blocks,
// so the transfer must stay alive only until this returns.
void CViewWindows::RunTransfer(TVQTransfer& transfer) {
    TVQSettings& settings = app_.Settings();
    std::vector<CCommProgDlg::Port> ports;
    const TVQPortChoices choices(settings.PortMapping(), TVQPortChoices::MachineDevices(), settings.Port(),
                                 app_.Links().SimulatorCaption());
    for (const TVQPortChoices::Choice& choice : choices.Choices()) {
        // Menu captions mark their shortcut key with '&'; every '&' is dropped here, so "&Port"
        // becomes "Port".
        QString caption = QString::fromStdString(choice.caption).remove('&');
        ports.push_back({caption.toStdString(), choice.port});
    }
    CCommProgDlg dialog(transfer, std::move(ports), QtHost::ParentWindow());
    dialog.exec();
}

void CViewWindows::ShowPanelInformation(const TVQPanelInfo& info) {
    CPanelStatusDlg dialog(info, QtHost::ParentWindow());
    dialog.exec();
}

// Writes path only when a file was chosen; on false the caller's string keeps its old value.
bool CViewWindows::ChooseFirmwareFile(int operation, std::string& path) {
    CUpgdeFirmDlg dialog(operation, app_.Settings(), app_.Application().InstallDir(), QtHost::ParentWindow());
    const std::optional<std::string> chosen = dialog.Choose();
    if (!chosen) return false;
    path = *chosen;
    return true;
}

void CViewWindows::ShowStatus(const std::string& text) {
    // Without a main frame the text is dropped silently.
    if (CMainFrame* frame = app_.MainFrame()) frame->statusBar()->showMessage(QString::fromStdString(text));
}

void CViewWindows::ShowIncompleteData(const std::string& details) {
    // The dialog takes a list of texts, so the details go in as its single entry.
    CPanelNotConfDlg dialog({details}, QtHost::ParentWindow());
    dialog.exec();
}

void CViewWindows::ShowRefusedWrite(const std::vector<std::string>& findings) {
    std::vector<std::string> lines;
    // Each finding gets its own line break, so the caller passes them without one.
    for (const std::string& finding : findings) lines.push_back(finding + "\n");
    CPanelNotConfDlg dialog(std::move(lines), QtHost::ParentWindow(), CPanelNotConfDlg::kRefusedTitle,
                            TVQPreflightCheck::kRefusedText);
    dialog.exec();
}

}  // namespace vq
