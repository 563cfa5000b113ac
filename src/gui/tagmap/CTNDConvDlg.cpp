/*
 * Asks a yes-or-no question about an incomplete tag map and lets the user read the conversion log
 * before answering. Ask runs the window modally and turns its result into a bool, while
 * ShowDetails opens a CLog on top from the stored log.
 */
#include "CTNDConvDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "CLog.h"
#include "app/TVQDocument.h"
#include "widgets/MessageRow.h"

namespace vq {

CTNDConvDlg::CTNDConvDlg(std::vector<std::string> log, const std::string& mapPath, QWidget* parent)
    : QDialog(parent), log_(std::move(log)) {
    const std::string_view caption = TVQDocument::kIncompleteTagMapCaption;
    setWindowTitle(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new MessageRow(QStyle::SP_MessageBoxQuestion,
                                     QString::fromStdString(TVQDocument::IncompleteTagMapText(mapPath)),
                                     this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* yes = buttons->addButton(tr("Yes"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(tr("No"), QDialogButtonBox::NoRole);
    // The action role has no built-in answer, so this button leaves the question open; only Yes
    // and No are connected to accept and reject.
    details_ = buttons->addButton(tr("&Details..."), QDialogButtonBox::ActionRole);
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(details_, &QPushButton::clicked, this, &CTNDConvDlg::ShowDetails);
    layout->addWidget(buttons);
}

void CTNDConvDlg::ShowDetails() {
    // The log window is modal and gets the stored texts afresh each time, so it can be opened
    // repeatedly.
    CLog log(log_, TVQLogText::Mode::ConversionLog, this);
    log.exec();
}

// Closing the window with Escape or its frame also counts as "No", since QDialog then ends as
// rejected.
bool CTNDConvDlg::Ask() { return exec() == QDialog::Accepted; }

}  // namespace vq
