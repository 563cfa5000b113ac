/*
 * Lays out the annunciator editor and leaves its decisions to a TVQAnnunciatorEditing object. A
 * variant constructs the base, builds its address field, passes it to PlaceAddressField and then
 * calls Open, which creates the editing object that accept and Help rely on. The typed text goes
 * to that object on OK, and the stored tag comes back to the field.
 */
#include "CAnnunciatorDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CAnnunciatorDlgPicture.h"
#include "CComboListNames.h"
#include "editors/TVQAnnunciatorEditing.h"
#include "model/TVQPanel.h"

namespace vq {

CAnnunciatorDlg::CAnnunciatorDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(QString::fromLatin1(TVQAnnunciatorEditing::kTitle));
    auto* layout = new QVBoxLayout(this);

    auto* lamps = new QGroupBox(QStringLiteral("Bit Read (Annunciator Lights)"), this);
    auto* lampsLayout = new QVBoxLayout(lamps);
    lampsLayout->addWidget(new CAnnunciatorDlgPicture(lamps));
    layout->addWidget(lamps);

    fieldRow_ = new QGridLayout;
    caption_ = new QLabel(QString::fromLatin1(TVQAnnunciatorEditing::kAddressCaption), this);
    fieldRow_->addWidget(caption_, 0, 0);
    fieldRow_->setColumnStretch(1, 1);
    layout->addLayout(fieldRow_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help,
                                         this);
    buttons_ = buttons;
    connect(buttons, &QDialogButtonBox::accepted, this, &CAnnunciatorDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAnnunciatorDlg::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { editing_->Help(); });
    layout->addWidget(buttons);
}

// Defined here, where TVQAnnunciatorEditing is a complete type, as the unique_ptr member needs for
// its deletion.
CAnnunciatorDlg::~CAnnunciatorDlg() = default;

void CAnnunciatorDlg::PlaceAddressField(QWidget* field) {
    fieldRow_->addWidget(field, 0, 1);
    caption_->setBuddy(field);
    // The field first, then the buttons.
    QWidget* previous = field;
    // setTabOrder links two widgets at a time, so each button becomes the predecessor of the next.
    for (QDialogButtonBox::StandardButton button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help}) {
        setTabOrder(previous, buttons_->button(button));
        previous = buttons_->button(button);
    }
    field->setFocus(Qt::OtherFocusReason);
}

// Kept out of the constructor because UsesTagNames and ShowAnnunciatorTag are pure virtual in this
// class and work only once the variant exists.
void CAnnunciatorDlg::Open() {
    editing_ = std::make_unique<TVQAnnunciatorEditing>(project_, UsesTagNames());
    if (editing_->IsAvailable()) ShowAnnunciatorTag(editing_->Panel()->Annunciator());
    CComboListNames::Apply(this);
}

int CAnnunciatorDlg::exec() {
    // Also covers a dialog run before Open, when there is no editing object yet.
    if (!editing_ || !editing_->IsAvailable()) return QDialog::Rejected;
    return QDialog::exec();
}

void CAnnunciatorDlg::accept() {
    if (!editing_->Ok(GetAnnunciatorAddress())) {
        FocusAnnunciatorAddress();
        return;
    }
    // The field now shows the tag as stored, in place of the text as typed.
    ShowAnnunciatorTag(editing_->Panel()->Annunciator());
    QDialog::accept();
}

}  // namespace vq
