/*
 * Builds the general settings dialog of a panel: four PLC line registers with their data types,
 * the passwords, three switches and the PLC's name. The constructor lays out every widget but the
 * address fields, which come in through PlaceAddressFields; Open then creates the rules object and
 * loads the stored values. On OK, accept collects the widgets' contents into one Entries value and
 * passes it to the rules, whose outcome either closes the dialog or names the field to return to.
 * Until Open has run there is no rules object, and exec refuses to show the dialog.
 */
#include "CMsgGeneralDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "CMsgGeneralDlgPicture.h"
#include "CPlcHelpButton.h"
#include "CComboListNames.h"
#include "editors/TVQGeneralSettingsEditing.h"
#include "model/TVQTag.h"

namespace vq {

namespace {

using Rules = TVQGeneralSettingsEditing;

// The ampersand makes Alt+A press the help button.
constexpr const char* kHelpCaption = "  Help  for          PLC          &Address        Format";
constexpr const char* kLineGroup = "PLC Messages (Line Address) Setup:";
constexpr const char* kExplanation =
    "PLC Messages are as\nVQ as 1 - 2 - 3\nhere's how they work...";
constexpr std::array<const char*, 3> kSteps = {
    "1  PLC writes the desired message number to the PLC address assigned to that line.\n"
    "    A value of 4 to Line 1 PLC address",
    "2  Message 4 is Displayed on line1.", "3  PLC Message LED illuminates..."};
// Spoken names for the type selectors' accessible names; the visible captions come from the rules.
constexpr std::array<const char*, 4> kLineNames = {"Line One", "Line Two", "Line Three", "Line Four"};

// Each byte becomes one character, so captions must stay within Latin-1: an accented letter saved
// as two UTF-8 bytes would show as two characters.
QString Text(const char* text) { return QString::fromLatin1(text); }

// Entries keep the order of names, because the rest of the dialog exchanges types as plain
// indexes. Sorting or filtering here would make a stored index select a different type.
QComboBox* TypeSelector(const auto& names, QWidget* parent) {
    auto* selector = new QComboBox(parent);
    for (const std::string& name : names) selector->addItem(QString::fromStdString(name));
    return selector;
}

}  // namespace

CMsgGeneralDlg::CMsgGeneralDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(Text(Rules::kTitle));
    auto* layout = new QVBoxLayout(this);

    // The line registers, and how they work.
    auto* lines = new QGroupBox(Text(kLineGroup), this);
    auto* linesLayout = new QVBoxLayout(lines);
    // Row 0 holds the heading and rows 1 to 4 the lines, so the line number n is also the grid
    // row. Column 0 is the caption, column 2 the type, and column 1 stays empty for the address
    // fields.
    lineLayout_ = new QGridLayout;
    auto* typeHeading = new QLabel(Text(Rules::kLineTypeCaption), lines);
    lineLayout_->addWidget(typeHeading, 0, 2);
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        lineCaptions_[i] = new QLabel(Text(Rules::kLineCaptions[i]), lines);
        lineTypes_[i] = TypeSelector(Rules::LineTypeNames(), lines);
        // One heading names the column; each selector says whose data type it is.
        lineTypes_[i]->setAccessibleName(QStringLiteral("%1 %2").arg(Text(kLineNames[i]), Text(Rules::kLineTypeCaption)));
        lineLayout_->addWidget(lineCaptions_[i], n, 0);
        lineLayout_->addWidget(lineTypes_[i], n, 2);
    }
    // The address column takes the spare width; captions and selectors keep their natural size.
    lineLayout_->setColumnStretch(1, 1);
    linesLayout->addLayout(lineLayout_);
    auto* explanation = new QHBoxLayout;
    explanation->addWidget(new CMsgGeneralDlgPicture(lines), 1);
    auto* intro = new QLabel(Text(kExplanation), lines);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    explanation->addWidget(intro);
    linesLayout->addLayout(explanation);
    for (const char* step : kSteps) linesLayout->addWidget(new QLabel(Text(step), lines));
    layout->addWidget(lines);

    // Passwords and switches side by side.
    auto* lower = new QHBoxLayout;
    auto* passwords = new QGroupBox(Text(Rules::kPasswordGroup), this);
    passwordLayout_ = new QGridLayout(passwords);
    auto* localCaption = new QLabel(Text(Rules::kLocalPasswordCaption), passwords);
    localPassword_ = new QLineEdit(passwords);
    localPassword_->setEchoMode(QLineEdit::Password);
    // The limit also applies to text set by code, so it shapes what Open can show as well as what
    // can be typed.
    localPassword_->setMaxLength(Rules::kPasswordDigits);
    localCaption->setBuddy(localPassword_);
    passwordRegisterCaption_ = new QLabel(Text(Rules::kPasswordRegisterCaption), passwords);
    auto* typeCaption = new QLabel(Text(Rules::kPasswordTypeCaption), passwords);
    passwordType_ = TypeSelector(Rules::PasswordTypeNames(), passwords);
    typeCaption->setBuddy(passwordType_);
    passwordLayout_->addWidget(localCaption, 0, 0);
    passwordLayout_->addWidget(localPassword_, 0, 1);
    // Column 1 of this row is left free for the password register's address field.
    passwordLayout_->addWidget(passwordRegisterCaption_, 1, 0);
    passwordLayout_->addWidget(typeCaption, 2, 0);
    passwordLayout_->addWidget(passwordType_, 2, 1);
    passwordLayout_->setColumnStretch(1, 1);
    lower->addWidget(passwords, 1);

    auto* switches = new QVBoxLayout;
    beeper_ = new QCheckBox(Text(Rules::kBeeperCaption), this);
    delay_ = new QCheckBox(Text(Rules::kDelayCaption), this);
    cursor_ = new QCheckBox(Text(Rules::kCursorCaption), this);
    switches->addWidget(beeper_);
    switches->addWidget(delay_);
    switches->addWidget(cursor_);
    switches->addStretch(1);
    auto* plc = new QHBoxLayout;
    plc->addWidget(new QLabel(Text(Rules::kPlcCaption), this));
    plcName_ = new QLabel(this);
    plcName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plc->addWidget(plcName_, 1);
    switches->addLayout(plc);
    lower->addLayout(switches);
    layout->addLayout(lower);

    auto* bottom = new QHBoxLayout;
    auto* help = new CPlcHelpButton(Text(kHelpCaption), this);
    help_ = help;
    // The lambda reads editing_ when clicked, not now, so it can be connected before Open creates
    // the object.
    connect(help, &QPushButton::clicked, this, [this] { editing_->Help(); });
    bottom->addWidget(help);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_ = buttons;
    connect(buttons, &QDialogButtonBox::accepted, this, &CMsgGeneralDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMsgGeneralDlg::reject);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
}

CMsgGeneralDlg::~CMsgGeneralDlg() = default;

// Adding the fields to the grids also makes the group boxes their parents. That has to come before
// the tab order, since setTabOrder works only on widgets of the same window. All five pointers
// must be valid.
void CMsgGeneralDlg::PlaceAddressFields(const std::array<QWidget*, 4>& lines, QWidget* passwordRegister) {
    std::vector<QWidget*> order;
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        lineLayout_->addWidget(lines[i], n, 1);
        lineCaptions_[i]->setBuddy(lines[i]);
        // The keyboard goes across a line: its address, then its data type.
        order.push_back(lines[i]);
        order.push_back(lineTypes_[i]);
    }
    passwordLayout_->addWidget(passwordRegister, 1, 1);
    passwordRegisterCaption_->setBuddy(passwordRegister);
    order.insert(order.end(), {localPassword_, passwordRegister, passwordType_, beeper_, delay_, cursor_, help_,
                               buttons_->button(QDialogButtonBox::Ok), buttons_->button(QDialogButtonBox::Cancel)});
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    lines[0]->setFocus(Qt::OtherFocusReason);
}

void CMsgGeneralDlg::Open() {
    editing_ = std::make_unique<Rules>(project_, UsesTagNames());
    // The object is kept even when unavailable, so exec can ask it again and decline to open.
    if (!editing_->IsAvailable()) return;
    const Rules::Entries stored = editing_->Stored();
    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        lineTypes_[i]->setCurrentIndex(stored.lineTypes[i]);
        // A disabled selector still holds its stored index, and accept reads it like the others,
        // so the value goes back to the rules unchanged.
        lineTypes_[i]->setEnabled(editing_->LineEnabled(n));
    }
    passwordType_->setCurrentIndex(stored.passwordType);
    passwordType_->setEnabled(editing_->PasswordsEnabled());
    localPassword_->setText(QString::fromStdString(stored.localPassword));
    localPassword_->setEnabled(editing_->PasswordsEnabled());
    beeper_->setChecked(stored.beeper);
    delay_->setChecked(stored.messageDelay);
    cursor_->setChecked(stored.displayCursor);
    plcName_->setText(QString::fromStdString(editing_->PlcName()));
    ShowAddresses();
    CComboListNames::Apply(this);
}

// Returns the same result as Cancel without showing anything, so callers need no separate case for
// settings that cannot be edited.
int CMsgGeneralDlg::exec() {
    if (!editing_ || !editing_->IsAvailable()) return QDialog::Rejected;
    return QDialog::exec();
}

void CMsgGeneralDlg::accept() {
    Rules::Entries entries;
    entries.lines = {GetLine1Address(), GetLine2Address(), GetLine3Address(), GetLine4Address()};
    for (std::size_t i = 0; i < 4; ++i) entries.lineTypes[i] = lineTypes_[i]->currentIndex();
    entries.passwordRegister = GetPasswordRegisterAddress();
    entries.passwordType = passwordType_->currentIndex();
    entries.localPassword = localPassword_->text().toStdString();
    entries.beeper = beeper_->isChecked();
    entries.messageDelay = delay_->isChecked();
    entries.displayCursor = cursor_->isChecked();
    const Rules::Outcome outcome = editing_->Ok(entries);
    if (outcome.done) {
        // The qualified call reaches the base class and closes the dialog; a plain accept() would
        // call this method again.
        QDialog::accept();
        return;
    }
    // The dialog stays open with everything the user entered, and only the focus moves. kNone
    // leaves the focus where it was.
    switch (outcome.focus) {
        case Rules::Field::kLine1:
            FocusLine1();
            break;
        case Rules::Field::kLine2:
            FocusLine2();
            break;
        case Rules::Field::kLine3:
            FocusLine3();
            break;
        case Rules::Field::kLine4:
            FocusLine4();
            break;
        case Rules::Field::kPasswordRegister:
            FocusPasswordRegister();
            break;
        case Rules::Field::kLocalPassword:
            localPassword_->setFocus(Qt::OtherFocusReason);
            // With the text selected, the next key typed replaces the refused password.
            localPassword_->selectAll();
            break;
        case Rules::Field::kNone:
            break;
    }
}

}  // namespace vq
