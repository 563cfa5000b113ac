/*
 * Asks for a message number and returns it only if the prompt accepts it. Ask runs the dialog;
 * accept tests the text and either keeps the number or resets the field for another try.
 */
#include "CInsMsgDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vq {

CInsMsgDlg::CInsMsgDlg(const TVQMessageEditing::InsertPrompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt) {
    setWindowTitle(QString::fromLatin1(TVQMessageEditing::kInsertTitle));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QString::fromStdString(prompt_.Caption()), this);
    number_ = new QLineEdit(QString::number(prompt_.proposed), this);
    // At most nine digits, so the largest entry, 999999999, still fits a 32-bit int. An empty
    // field passes the validator too and is left for accept to judge.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), number_));
    caption->setBuddy(number_);
    layout->addWidget(caption);
    layout->addWidget(number_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CInsMsgDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    number_->selectAll();
    number_->setFocus();
}

void CInsMsgDlg::accept() {
    // A refusal leaves accepted_ empty, and the dialog stays open until a number passes or the
    // user cancels.
    accepted_ = prompt_.Accept(number_->text().toStdString());
    if (!accepted_) {
        number_->setText(QString::number(prompt_.proposed));
        number_->selectAll();
        number_->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<int> CInsMsgDlg::Ask() {
    if (exec() != QDialog::Accepted) return std::nullopt;
    return accepted_;
}

}  // namespace vq
