/*
 * Shows a warning with OK and Details buttons, keeping the detail lines from construction until
 * ShowDetails hands them to a log window.
 */
#include "CPanelNotConfDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/TVQPanelCommandWindows.h"
#include "tagmap/CLog.h"
#include "widgets/MessageRow.h"

namespace vq {

CPanelNotConfDlg::CPanelNotConfDlg(std::vector<std::string> lines, QWidget* parent, const char* title,
                                   const char* text)
    : QDialog(parent), lines_(std::move(lines)) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // A null text selects the standard message, kIncompleteData.
    layout->addWidget(new MessageRow(
        QStyle::SP_MessageBoxWarning,
        QString::fromLatin1(text != nullptr ? text : TVQPanelCommandWindows::kIncompleteData), this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    details_ = buttons->addButton(tr("&Details..."), QDialogButtonBox::ActionRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(details_, &QPushButton::clicked, this, &CPanelNotConfDlg::ShowDetails);
    layout->addWidget(buttons);
}

// The log is modal over this dialog and blocks here until it is closed; then this dialog closes as
// well, with the same accepted result as OK.
void CPanelNotConfDlg::ShowDetails() {
    CLog log(lines_, TVQLogText::Mode::DataReport, this);
    log.exec();
    accept();
}

}  // namespace vq
