/*
 * Maps the program's windows to topics of the manual and opens the help file at one of them
 * through ShowHelp. TopicFor searches the Windows table with the class names Qt keeps for a
 * widget, so a new window needs only a row there.
 */
#include "AppHelp.h"

#include <QMetaObject>
#include <QWidget>
#include <cstring>

#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

const std::vector<AppHelp::Window>& AppHelp::Windows() {
    static const std::vector<Window> kWindows = {
        {"CMainFrame", kStartScreen},
        {"CWelcomView", kStartScreen},
        {"CChildFrame", kConfigurationScreen},
        {"CVQTextView", kConfigurationScreen},
        {"CMessageDlg", kMessageEditor},
        {"CInsMsgDlg", kInsertMessage},
        {"CSPConfigDlg", kSetPointEditor},
        {"CLedDlg", kLedButtonEditor},
        {"CMsgGeneralDlg", kGeneralSettings},
        {"CAnnunciatorDlg", kAnnunciator},
        {"CBitmapDlg", kPanelType},
        {"CMultipanelImportDlg", kMultiPanelImport},
        {"CCommProgDlg", kProgressWindow},
        {"CPanelStatusDlg", kPanelInformation},
        {"CUpgdeFirmDlg", kFirmware},
        {"CPanelNotConfDlg", kIncompleteData},
        {"CViewAddressDlg", kAddressOverview},
        {"CAddrLogDlg", kAddressConversionLog},
        {"CTNDConvDlg", kTagMapConversion},
        {"CLog", kLogWindow},
        {"CAboutDlg", kAbout},
        {"COtherDeviceDlg", kOtherDevice},
        {"CHelpWindow", kHelpWindow},
    };
    return kWindows;
}

std::string AppHelp::File() { return GetInstallDir() + "/" + kFileName; }

void AppHelp::Show(int topic) { ShowHelp(File(), topic); }

int AppHelp::TopicFor(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        // Base classes are tried before the parent widget, so a variant of a listed dialog gets
        // the dialog's topic and not that of the window behind it.
        for (const QMetaObject* meta = widget->metaObject(); meta != nullptr; meta = meta->superClass()) {
            // The classes live in the program's namespace.
            const char* name = meta->className();
            // Qt reports the qualified name: "vq::CLog" is compared as "CLog", the form used in
            // the table.
            if (std::strncmp(name, "vq::", 4) == 0) name += 4;
            for (const Window& window : Windows()) {
                if (std::strcmp(name, window.className) == 0) return window.topic;
            }
        }
    }
    // Also the result for a null widget, as the loop then never runs.
    return kContents;
}

}  // namespace vq
