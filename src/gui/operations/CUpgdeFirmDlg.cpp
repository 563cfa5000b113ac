/*
 * Lets the user choose a firmware file and returns its path. The read-only path field is the only
 * place the choice is kept: Browse writes it, UpdateButtons derives the button states from it, and
 * Path and Choose read it. No firmware is sent from here.
 */
#include "CUpgdeFirmDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/TVQFirmwareBrowse.h"
#include "operations/TVQOperationContext.h"
#include "operations/TVQPanelCommandWindows.h"
#include "widgets/MessageRow.h"

namespace vq {

// settings is kept as a reference and must outlive the dialog; installDir is held by value. Both
// are only passed on to the file browser.
CUpgdeFirmDlg::CUpgdeFirmDlg(int operation, TVQSettings& settings, std::string installDir, QWidget* parent)
    : QDialog(parent), settings_(settings), installDir_(std::move(installDir)) {
    setWindowTitle(operation == TVQOperationContext::kMuxFirmware ? kMultiplexerTitle : kPanelTitle);
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new MessageRow(QStyle::SP_MessageBoxWarning,
                                     QString::fromLatin1(TVQPanelCommandWindows::kFirmwareCaution), this));
    layout->addSpacing(8);

    auto* file = new QHBoxLayout;
    auto* caption = new QLabel(tr("Firmware &file:"), this);
    path_ = new QLineEdit(this);
    path_->setReadOnly(true);
    path_->setMinimumWidth(300);
    caption->setBuddy(path_);
    browse_ = new QPushButton(tr("&Browse..."), this);
    file->addWidget(caption);
    file->addWidget(path_, 1);
    file->addWidget(browse_);
    layout->addLayout(file);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(browse_, &QPushButton::clicked, this, &CUpgdeFirmDlg::Browse);
    UpdateButtons();
}

void CUpgdeFirmDlg::Browse() {
    std::string chosen;
    // A browse that returns false leaves the field alone, so a file chosen earlier stays selected.
    if (!TVQFirmwareBrowse::Browse(settings_, installDir_, chosen)) return;
    path_->setText(QString::fromStdString(chosen));
    UpdateButtons();
}

void CUpgdeFirmDlg::UpdateButtons() {
    const bool chosen = !path_->text().isEmpty();
    ok_->setEnabled(chosen);
    ok_->setDefault(chosen);
    browse_->setDefault(!chosen);
    (chosen ? static_cast<QWidget*>(ok_) : browse_)->setFocus();
}

std::string CUpgdeFirmDlg::Path() const { return path_->text().toStdString(); }

std::optional<std::string> CUpgdeFirmDlg::Choose() {
    // The empty path is tested as well because accept can be called without the disabled OK
    // button; the caller then gets nothing rather than an empty path.
    if (exec() != QDialog::Accepted || Path().empty()) return std::nullopt;
    return Path();
}

}  // namespace vq
