/*
 * Builds the LED and function key editor around one TVQLedButtonEditing object. The constructor
 * makes the empty layouts and the button row; PlaceWordFields then adds the two address fields,
 * and Open creates the editing object and the ten selectors bound to it. Selector changes are
 * stored at once, while the two word addresses are passed on only at OK. Cancel therefore has to
 * go through the editing object before the dialog closes.
 */
#include "CLedDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "CButtonCombo.h"
#include "CLedCombo.h"
#include "CLedDlgPicture.h"
#include "CComboListNames.h"
#include "editors/TVQLedButtonEditing.h"

namespace vq {

namespace {

// The keyboard order: each widget after the one before it.
void ChainTabOrder(const std::vector<QWidget*>& widgets) {
    // Starts at 1 because each call links a pair; a list with fewer than two entries links
    // nothing.
    for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

constexpr const char* kDecimalBitsNote = "Use Bit 8-12 for PLCs using decimal bit numbering system";
constexpr const char* kReleaseCaption = "Alternate with\nPLC or button release:";
constexpr const char* kReleaseText =
    "A key set to \"Panel Set & PLC Release\" stays on until the operator presses it again or the PLC "
    "turns on the key's release bit in the LED word; the panel then reports the release through the "
    "key's acknowledge bit in the button word.";

}  // namespace

CLedDlg::CLedDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(QString::fromLatin1(TVQLedButtonEditing::kTitle));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new CLedDlgPicture(this));
    auto* note = new QLabel(QString::fromLatin1(kDecimalBitsNote), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);

    auto* selectors = new QHBoxLayout;
    auto* ledGroup = new QGroupBox(QStringLiteral("LED Control"), this);
    ledLayout_ = new QGridLayout(ledGroup);
    auto* keyGroup = new QGroupBox(QStringLiteral("Button Action"), this);
    keyLayout_ = new QGridLayout(keyGroup);
    selectors->addWidget(ledGroup);
    selectors->addWidget(keyGroup);

    auto* release = new QVBoxLayout;
    auto* releaseCaption = new QLabel(QString::fromLatin1(kReleaseCaption), this);
    QFont bold = releaseCaption->font();
    bold.setBold(true);
    releaseCaption->setFont(bold);
    auto* releaseText = new QLabel(QString::fromLatin1(kReleaseText), this);
    releaseText->setWordWrap(true);
    releaseText->setMinimumWidth(180);
    release->addWidget(releaseCaption);
    release->addWidget(releaseText);
    release->addStretch(1);
    selectors->addLayout(release, 1);
    layout->addLayout(selectors);

    wordLayout_ = new QGridLayout;
    ledWordCaption_ = new QLabel(QString::fromLatin1(TVQLedButtonEditing::kLedWordCaption), this);
    buttonWordCaption_ = new QLabel(QString::fromLatin1(TVQLedButtonEditing::kButtonWordCaption), this);
    wordLayout_->addWidget(ledWordCaption_, 0, 0);
    wordLayout_->addWidget(buttonWordCaption_, 1, 0);
    wordLayout_->setColumnStretch(1, 1);
    layout->addLayout(wordLayout_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    QDialogButtonBox* buttons = buttons_;
    connect(buttons, &QDialogButtonBox::accepted, this, &CLedDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CLedDlg::reject);
    // editing_ is read when Help is pressed, not when this is connected; it is still null here.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { editing_->Help(); });
    layout->addWidget(buttons);
}

CLedDlg::~CLedDlg() = default;

void CLedDlg::PlaceWordFields(QWidget* ledWord, QWidget* buttonWord) {
    wordLayout_->addWidget(ledWord, 0, 1);
    wordLayout_->addWidget(buttonWord, 1, 1);
    // The buddies serve more than the mnemonics: Open finds the two fields through them for the
    // tab order, and CComboListNames takes the names of drop-down lists from them.
    ledWordCaption_->setBuddy(ledWord);
    buttonWordCaption_->setBuddy(buttonWord);
}

// Call once, after PlaceWordFields: without it the captions have no buddies, and null pointers
// would enter the tab order. The selectors keep a reference to *editing_, so that object must not
// be replaced while they are in use.
void CLedDlg::Open() {
    editing_ = std::make_unique<TVQLedButtonEditing>(project_, UsesTagNames());
    // The editing object counts from 1 to 5, the rows and array slots from 0 to 4: F3 is key 3, in
    // row 2 and slot 2.
    for (int n = 1; n <= 5; ++n) {
        auto* led = new CLedCombo(*editing_, n, this);
        auto* ledCaption = new QLabel(QStringLiteral("LED %1").arg(n), this);
        ledCaption->setBuddy(led);
        ledLayout_->addWidget(ledCaption, n - 1, 0);
        ledLayout_->addWidget(led, n - 1, 1);
        leds_[static_cast<std::size_t>(n - 1)] = led;

        auto* key = new CButtonCombo(*editing_, n, this);
        auto* keyCaption = new QLabel(QStringLiteral("F%1").arg(n), this);
        keyCaption->setBuddy(key);
        keyLayout_->addWidget(keyCaption, n - 1, 0);
        keyLayout_->addWidget(key, n - 1, 1);
        keys_[static_cast<std::size_t>(n - 1)] = key;
    }
    // The LED selectors, the key selectors, the words, the buttons.
    std::vector<QWidget*> order(leds_.begin(), leds_.end());
    order.insert(order.end(), keys_.begin(), keys_.end());
    order.push_back(ledWordCaption_->buddy());
    order.push_back(buttonWordCaption_->buddy());
    for (QDialogButtonBox::StandardButton button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help})
        order.push_back(buttons_->button(button));
    // Five LED selectors, five key selectors, two word fields and three buttons make 15 entries,
    // joined by 14 links.
    ChainTabOrder(order);
    leds_[0]->setFocus(Qt::OtherFocusReason);
    // Comes last because it searches the window for the selectors and their buddy labels as they
    // exist at this moment.
    CComboListNames::Apply(this);
}

int CLedDlg::exec() {
    // Before Open there is no editing object, and an unavailable one is refused without showing
    // the window.
    if (!editing_ || !editing_->IsAvailable()) return QDialog::Rejected;
    return QDialog::exec();
}

void CLedDlg::accept() {
    // The outcome keeps focus and closing apart: it can name the field to go to, and the dialog
    // stays open as long as done is false.
    const TVQLedButtonEditing::Outcome outcome = editing_->Ok(GetLedWordAddress(), GetButtonWordAddress());
    if (outcome.focus == TVQLedButtonEditing::Field::kLedWord) FocusLedWord();
    if (outcome.focus == TVQLedButtonEditing::Field::kButtonWord) FocusButtonWord();
    if (outcome.done) QDialog::accept();
}

void CLedDlg::reject() {
    // Selector changes are already in the panel's set, so they are taken back before the dialog
    // closes. The Escape key arrives here as well.
    editing_->Cancel();
    QDialog::reject();
}

}  // namespace vq
