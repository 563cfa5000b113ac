/*
 * Offers one radio button per port and allows OK only while the marked port holds a panel. Port p
 * has button id p, but sits at index p - 1 in the arrays and in the grid. Each change of the mark
 * runs UpdateOk, which sets the OK button from the enabled state of the marked choice, and Choose
 * returns the port number.
 */
#include "CMultipanelImportDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

CMultipanelImportDlg::CMultipanelImportDlg(const PortTexts& texts, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    group_ = new QButtonGroup(this);
    for (int port = 1; port <= kPortCount; ++port) {
        const std::size_t index = static_cast<std::size_t>(port - 1);
        const QString text = QString::fromStdString(texts[index]);
        // "Port &1 : " shows as "Port 1 : " with its mnemonic.
        auto* choice = new QRadioButton(QStringLiteral("Port &%1 : ").arg(port), this);
        choice->setAccessibleDescription(text);
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        // Compares the whole text with the constant, so the caller has to pass exactly that
        // wording for an empty port.
        const bool configured = texts[index] != kNotConfigured;
        choice->setEnabled(configured);
        label->setEnabled(configured);
        // Ids start at 1, which keeps them apart from the -1 that checkedId gives when nothing is
        // marked.
        group_->addButton(choice, port);
        grid->addWidget(choice, port - 1, 0);
        grid->addWidget(label, port - 1, 1);
        choices_[index] = choice;
        texts_[index] = label;
    }
    choices_[0]->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateOk(); });
    // Port 1 was marked before the signal was connected, so the first state is set by hand. If
    // port 1 is empty and port 3 is not, OK starts disabled and is enabled once port 3 is marked.
    UpdateOk();
    setMinimumWidth(320);
}

int CMultipanelImportDlg::MarkedPort() const { return group_->checkedId() > 0 ? group_->checkedId() : 1; }

void CMultipanelImportDlg::UpdateOk() { ok_->setEnabled(PortChoice(MarkedPort())->isEnabled()); }

std::optional<int> CMultipanelImportDlg::Choose() {
    // Checks the port again, so an accept that did not come through the OK button cannot return an
    // empty port either.
    if (exec() != QDialog::Accepted || !PortChoice(MarkedPort())->isEnabled()) return std::nullopt;
    return MarkedPort();
}

}  // namespace vq
