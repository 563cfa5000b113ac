/*
 * Binds the widgets of the set-point dialog to a TVQSetPointEditing model, which holds the rows
 * and decides the outcome of the commands. The set-up has an order: the constructor builds the
 * widgets, PlaceAddressFields adds the variant's address fields, and Open creates the model,
 * connects the signals and shows the first state. From then on edits go to the model and Refresh
 * writes its state back, with showing_ set so that the handlers this triggers are not taken for
 * the user. Commands that can be refused also pass the address texts from Entered and end in Show,
 * which moves the focus to the field the outcome names.
 */
#include "CSPConfigDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CComboListNames.h"
#include "CListCtrlEx.h"
#include "CPlcHelpButton.h"
#include "model/TVQPanel.h"
#include "platform/TVQSettings.h"

namespace vq {

namespace {

using Rules = TVQSetPointEditing;

constexpr const char* kNumberCaption = "Se&lect Message\nNumber";
constexpr const char* kSelectCaption = "&Select";
constexpr const char* kDescriptionCaption = "Type Text &Message \n( 16 characters max.)";
constexpr const char* kMinimumCaption = "Mi&n:";
constexpr const char* kMaximumCaption = "Ma&x:";
constexpr const char* kDisplayMethodCaption = "Displa&y Method";
constexpr const char* kDataTypeCaption = "DataType/\n&Word Size";
constexpr const char* kDecimalPointCaption = "Decimal Point \n&Fixed / Variable";
constexpr const char* kSetPointCaption = "Set P&oint Value\nPLC Address";
constexpr const char* kVariableCaption = "&Variable Dec Point\nPLC Address";
constexpr const char* kAcceptCaption = "   &Accept Current Edit";
constexpr const char* kDeleteCaption = "&Delete\nMessage";
constexpr const char* kTotalCaption = "Total Number of messages\nProgrammed (of 256)";
constexpr const char* kSelectionCaption = "O&ptional PLC Message selection";
constexpr const char* kSelectionAddressCaption = "M&essage Number Selection PLC Address";
constexpr const char* kSelectionTypeCaption = "Data &Type:";
constexpr const char* kBeeperCaption = "Enable Beeper";
constexpr const char* kHelpCaption = "  Help  fo&r          PLC          Address        Format";
constexpr const char* kMethodsTitle = "Two methods for panel message number selection:";
// What the screen shows of "1. Operator Scroll Up && Down Arrow Keys.": one ampersand.
constexpr const char* kMethodScroll = "1. Operator Scroll Up & Down Arrow Keys.";
constexpr const char* kMethodPlc = "2. The Message number is entered into the PLC Address.";

QString Text(const char* text) { return QString::fromLatin1(text); }

// The items keep the order of the names, because the rest of the dialog exchanges plain indexes
// with the model: item 2 of the box has to be choice 2 of the rules.
QComboBox* Selector(const auto& names, QWidget* parent) {
    auto* selector = new QComboBox(parent);
    for (const auto& name : names) selector->addItem(QString::fromStdString(std::string(name)));
    return selector;
}

// A QLabel treats "&" as a shortcut mark only while it has a buddy. Captions of the variant's
// address fields are made with a null buddy and get theirs in PlaceAddressFields.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(Text(text), parent);
    if (buddy != nullptr) label->setBuddy(buddy);
    return label;
}

// Writes only a text that differs. QLineEdit::setText moves the caret to the end and drops the
// undo history, so rewriting the same text after each keystroke would make typing in the middle of
// a field impossible.
void SetText(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (field->text() != shown) field->setText(shown);
}

// Covers plain line fields and editable selectors such as the number box; a widget that is neither
// is left as it is.
void SelectAll(QWidget* widget) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) field->selectAll();
    if (auto* selector = qobject_cast<QComboBox*>(widget); selector != nullptr && selector->lineEdit() != nullptr)
        selector->lineEdit()->selectAll();
}

}  // namespace

// Builds the widgets only. The model needs UsesTagNames, which is pure virtual and cannot be
// called while the base is being constructed, so editing_ stays null until the variant calls Open.
CSPConfigDlg::CSPConfigDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(Text(Rules::kTitle));
    auto* layout = new QVBoxLayout(this);

    // The number to work on, and the count.
    auto* top = new QHBoxLayout;
    number_ = new QComboBox(this);
    number_->setEditable(true);
    // The choices come from the model's NumberChoices; by default an editable box would add a
    // typed number to its own list on Enter.
    number_->setInsertPolicy(QComboBox::NoInsert);
    number_->lineEdit()->setMaxLength(3);
    number_->setMinimumContentsLength(5);
    number_->lineEdit()->installEventFilter(this);
    select_ = new QPushButton(Text(kSelectCaption), this);
    top->addWidget(Caption(kNumberCaption, number_, this));
    top->addWidget(number_);
    top->addWidget(select_);
    top->addStretch(1);
    total_ = new QLabel(this);
    total_->setMinimumWidth(30);
    top->addWidget(new QLabel(Text(kTotalCaption), this));
    top->addWidget(total_);
    layout->addLayout(top);

    // The row on show.
    auto* row = new QGroupBox(this);
    rowGrid_ = new QGridLayout(row);
    BuildRowFields(rowGrid_);
    layout->addWidget(row);

    // The lambda is called on the spot, so the list control receives a finished column list built
    // from the rules' names.
    list_ = new CListCtrlEx(
        [] {
            QStringList columns;
            for (const char* column : Rules::kColumns) columns << Text(column);
            return columns;
        }(),
        TVQSettings::Process(), kWidthSection, this);
    list_->setAccessibleName(Text(kListName));
    // Cut, Copy and Paste use this same format name; they have to stay in step.
    list_->SetClipboardFormat(Text(Rules::kClipboardFormat));
    list_->setMinimumHeight(150);
    layout->addWidget(list_, 1);

    auto* selectionFrame = new QGroupBox(this);
    auto* beeperGroup = new QGroupBox(Text(kBeeperCaption), this);
    BuildLowerPart(selectionFrame, beeperGroup);
    auto* lower = new QHBoxLayout;
    lower->addWidget(selectionFrame, 1);
    lower->addWidget(beeperGroup, 0, Qt::AlignTop);
    layout->addLayout(lower);

    auto* bottom = new QHBoxLayout;
    auto* help = new CPlcHelpButton(Text(kHelpCaption), this);
    // editing_ is looked up at the click, not here, where it is still null.
    connect(help, &QPushButton::clicked, this, [this] { editing_->Help(); });
    bottom->addWidget(help);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSPConfigDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSPConfigDlg::reject);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
}

CSPConfigDlg::~CSPConfigDlg() = default;

void CSPConfigDlg::BuildRowFields(QGridLayout* grid) {
    // The grid was created on the group box, so its parent widget is that box and the fields
    // become the box's children.
    QWidget* row = grid->parentWidget();
    description_ = new QLineEdit(row);
    description_->setMaxLength(Rules::kDescriptionLength);
    length_ = new QLabel(row);
    minimum_ = new QLineEdit(row);
    maximum_ = new QLineEdit(row);
    displayMethod_ = Selector(Rules::kDisplayMethodNames, row);
    dataType_ = Selector(Rules::kDataTypeNames, row);
    decimalPoint_ = Selector(Rules::DecimalPointNames(), row);
    accept_ = new QPushButton(Text(kAcceptCaption), row);
    delete_ = new QPushButton(Text(kDeleteCaption), row);
    // These two captions wait for the variant's fields. Cells (3,3) and (4,1) to (4,3) are left
    // free for them here and filled by PlaceAddressFields.
    setPointCaption_ = Caption(kSetPointCaption, nullptr, row);
    variableCaption_ = Caption(kVariableCaption, nullptr, row);

    grid->addWidget(Caption(kDescriptionCaption, description_, row), 0, 0);
    grid->addWidget(description_, 0, 1, 1, 3);
    grid->addWidget(length_, 0, 4);
    grid->addWidget(Caption(kMinimumCaption, minimum_, row), 1, 0);
    grid->addWidget(minimum_, 1, 1);
    grid->addWidget(Caption(kMaximumCaption, maximum_, row), 1, 2);
    grid->addWidget(maximum_, 1, 3);
    grid->addWidget(Caption(kDisplayMethodCaption, displayMethod_, row), 2, 0);
    grid->addWidget(displayMethod_, 2, 1);
    grid->addWidget(Caption(kDataTypeCaption, dataType_, row), 2, 2);
    grid->addWidget(dataType_, 2, 3);
    // The decimal point and, beside it, the address a variable one comes from.
    grid->addWidget(Caption(kDecimalPointCaption, decimalPoint_, row), 3, 0);
    grid->addWidget(decimalPoint_, 3, 1);
    grid->addWidget(variableCaption_, 3, 2);
    grid->addWidget(setPointCaption_, 4, 0);
    auto* commands = new QVBoxLayout;
    commands->addWidget(accept_);
    commands->addWidget(delete_);
    commands->addStretch(1);
    // The buttons span rows 1 to 4 of column 4, below the message length in row 0 of the same
    // column.
    grid->addLayout(commands, 1, 4, 4, 1);
    grid->setColumnMinimumWidth(4, accept_->sizeHint().width());
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void CSPConfigDlg::BuildLowerPart(QWidget* selectionFrame, QWidget* beeperGroup) {
    selectionGrid_ = new QGridLayout(selectionFrame);
    selection_ = new QCheckBox(Text(kSelectionCaption), selectionFrame);
    selectionType_ = Selector(Rules::kSelectionTypeNames, selectionFrame);
    selectionCaption_ = Caption(kSelectionAddressCaption, nullptr, selectionFrame);
    auto* methods = new QLabel(Text(kMethodsTitle) + '\n' + Text(kMethodScroll) + '\n' + Text(kMethodPlc),
                               selectionFrame);
    selectionGrid_->addWidget(selection_, 0, 0, 1, 2);
    selectionGrid_->addWidget(methods, 1, 0, 1, 4);
    selectionGrid_->addWidget(selectionCaption_, 2, 0);
    selectionGrid_->addWidget(Caption(kSelectionTypeCaption, selectionType_, selectionFrame), 2, 2);
    selectionGrid_->addWidget(selectionType_, 2, 3);
    selectionGrid_->setColumnStretch(1, 1);

    auto* beeper = new QVBoxLayout(beeperGroup);
    beeperYes_ = new QRadioButton(QStringLiteral("Yes"), beeperGroup);
    beeperNo_ = new QRadioButton(QStringLiteral("No"), beeperGroup);
    beeper->addWidget(beeperYes_);
    beeper->addWidget(beeperNo_);
    // The group is exclusive, so checking one button unchecks the other. Refresh relies on this
    // and only ever checks the button that applies.
    auto* choice = new QButtonGroup(beeperGroup);
    choice->addButton(beeperYes_);
    choice->addButton(beeperNo_);
}

// Has to come after the constructor, which creates both grids and the captions, and before Open,
// whose Refresh enables or disables these fields. Adding a field to a grid also makes it a child
// of that grid's box.
void CSPConfigDlg::PlaceAddressFields(QWidget* setPoint, QWidget* variableDecimalPoint, QWidget* selection) {
    setPointField_ = setPoint;
    variableField_ = variableDecimalPoint;
    selectionField_ = selection;
    rowGrid_->addWidget(setPoint, 4, 1, 1, 3);
    rowGrid_->addWidget(variableDecimalPoint, 3, 3);
    setPointCaption_->setBuddy(setPoint);
    variableCaption_->setBuddy(variableDecimalPoint);
    selectionGrid_->addWidget(selection, 2, 1);
    selection->setMinimumWidth(150);
    selectionCaption_->setBuddy(selection);
    // The keyboard order follows the screen: the number, the row, the list, the rest.
    const std::vector<QWidget*> order = {number_,   select_,   description_,  minimum_,  maximum_,
                                         displayMethod_, dataType_, decimalPoint_, variableDecimalPoint, setPoint,
                                         accept_,   delete_,   list_,         selection_, selection,
                                         selectionType_, beeperYes_, beeperNo_};
    // Each call links one pair, so the 18 widgets take 17 calls, each starting from the widget the
    // last one ended on. The loop follows the addWidget calls because setTabOrder needs both
    // widgets in the same window.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The variant calls this once its fields exist, as ShowSelectionTag and the first Refresh write
// into them. The model comes first because the handlers and Refresh use it without a null check.
void CSPConfigDlg::Open() {
    editing_ = std::make_unique<Rules>(project_, UsesTagNames());
    // The stored selection address is put into its field only here; Refresh later refills just the
    // two addresses of the row.
    if (editing_->IsAvailable()) ShowSelectionTag(editing_->StoredSelectionTag());
    Connect();
    Refresh();
    number_->setFocus(Qt::OtherFocusReason);
    CComboListNames::Apply(this);
}

// Handlers on textEdited, activated and clicked need no showing_ check, since setText, setEditText
// and setCurrentIndex do not emit those signals. currentIndexChanged and toggled also fire when
// Refresh sets a value, so their handlers test showing_ first.
void CSPConfigDlg::Connect() {
    connect(number_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        editing_->EditNumber(text.toStdString());
        Refresh();
    });
    connect(number_, &QComboBox::activated, this, [this](int index) { ChooseNumber(number_->itemText(index)); });
    connect(select_, &QPushButton::clicked, this, [this] { ChooseNumber(number_->currentText()); });
    connect(description_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The text is stored as Latin-1, one byte per character, which is how SetText reads it
        // back.
        editing_->EditDescription(text.toLatin1().toStdString());
        Refresh();
    });
    connect(minimum_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editing_->EditMinimum(text.toStdString());
    });
    connect(maximum_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editing_->EditMaximum(text.toStdString());
    });
    // Connects a selector to the model operation that takes its index. The member pointer is
    // captured by value because the connection outlives this call; a negative index means that
    // nothing is selected and is not passed on.
    const auto onChoice = [this](QComboBox* selector, void (Rules::*choose)(int)) {
        connect(selector, &QComboBox::currentIndexChanged, this, [this, choose](int index) {
            if (showing_ || index < 0) return;
            (editing_.get()->*choose)(index);
            Refresh();
        });
    };
    onChoice(displayMethod_, &Rules::ChooseDisplayMethod);
    onChoice(dataType_, &Rules::ChooseDataType);
    onChoice(decimalPoint_, &Rules::ChooseDecimalPoint);
    onChoice(selectionType_, &Rules::ChooseSelectionType);
    connect(accept_, &QPushButton::clicked, this, [this] { Show(editing_->Accept(Entered())); });
    connect(delete_, &QPushButton::clicked, this, [this] {
        editing_->Delete();
        Refresh();
    });
    connect(list_, &CListCtrlEx::LineChosen, this, [this](int row) { Show(editing_->SelectListRow(row, Entered())); });
    // Goes through the button because click() does nothing while it is disabled, so a delete
    // request from the list obeys DeleteEnabled as well.
    connect(list_, &CListCtrlEx::DeleteRequested, delete_, &QPushButton::click);
    connect(list_, &CListCtrlEx::CutRequested, this, &CSPConfigDlg::Cut);
    connect(list_, &CListCtrlEx::CopyRequested, this, &CSPConfigDlg::Copy);
    connect(list_, &CListCtrlEx::PasteRequested, this, &CSPConfigDlg::Paste);
    connect(selection_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        editing_->SetSelectionOn(on);
        Refresh();
    });
    // Toggled, not clicked: assistive technology toggles a radio button without a click.
    connect(beeperYes_, &QRadioButton::toggled, this, [this](bool on) {
        // One connection serves both buttons: choosing "No" unchecks "Yes", which arrives here as
        // false.
        if (!showing_) editing_->SetBeeper(on);
    });
}

// The order has to match the members of Addresses: set point, variable decimal point, selection.
// All three getters return the same type, so the compiler would not notice a swap.
TVQSetPointEditing::Addresses CSPConfigDlg::Entered() const {
    return {GetSetPointAddress(), GetVariableDecimalPointAddress(), GetSelectionAddress()};
}

// Reports only that an address was touched; the text itself is read by Entered when a command
// runs. Calls before Open, while editing_ is null, and those caused by Refresh filling the fields
// are ignored.
void CSPConfigDlg::RowAddressEdited() {
    if (!showing_ && editing_) editing_->EditRowAddress();
}

void CSPConfigDlg::SelectionAddressEdited() {
    if (!showing_ && editing_) editing_->EditSelectionAddress();
}

// Shared by three routes: picking from the list, the Select button and Enter in the number field.
// The last two pass the typed text, which need not be one of the choices.
void CSPConfigDlg::ChooseNumber(const QString& text) { Show(editing_->ChooseNumber(text.toStdString(), Entered())); }

bool CSPConfigDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the number selector selects the number (rather than pressing OK).
    if (watched == number_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseNumber(number_->currentText());
            // Returning true consumes the key, so neither the line field nor the dialog's default
            // button sees it. Other keys take the normal path.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- showing the model ----------------------------------------------------------------------

void CSPConfigDlg::Refresh() {
    // Set for the whole update, because the selectors, the check box and the radio buttons signal
    // programmatic changes too, and each signal would otherwise start another edit and another
    // Refresh.
    showing_ = true;
    const Rules& editing = *editing_;
    QStringList numbers;
    for (const std::string& number : editing.NumberChoices()) numbers << QString::fromStdString(number);
    QStringList shownNumbers;
    for (int i = 0; i < number_->count(); ++i) shownNumbers << number_->itemText(i);
    const QString numberText = QString::fromStdString(editing.NumberText());
    // The list is rebuilt only when the choices differ. clear() also empties the edit text and
    // addItems then selects the first item, so the model's text was fetched beforehand and is put
    // back below.
    if (shownNumbers != numbers) {
        number_->clear();
        number_->addItems(numbers);
    }
    // This runs after every typed digit; comparing first keeps the caret where the user is typing.
    if (number_->currentText() != numberText) number_->setEditText(numberText);
    select_->setEnabled(editing.SelectEnabled());
    accept_->setEnabled(editing.AcceptEnabled());

    const Rules::RowFields& fields = editing.Fields();
    SetText(description_, fields.description);
    length_->setText(QString::fromStdString(editing.MessageLength()));
    SetText(minimum_, fields.minimum);
    SetText(maximum_, fields.maximum);
    displayMethod_->setCurrentIndex(fields.displayMethod);
    dataType_->setCurrentIndex(fields.dataType);
    decimalPoint_->setCurrentIndex(fields.decimalPoint);
    minimum_->setEnabled(editing.LimitsEnabled());
    maximum_->setEnabled(editing.LimitsEnabled());
    // The field is null until PlaceAddressFields has run.
    if (variableField_ != nullptr) variableField_->setEnabled(editing.VariableAddressEnabled());

    RefreshList();
    delete_->setEnabled(editing.DeleteEnabled());
    total_->setText(QString::fromStdString(editing.Total()));

    selection_->setChecked(editing.SelectionOn());
    selectionType_->setCurrentIndex(editing.SelectionType());
    selectionType_->setEnabled(editing.SelectionOn());
    if (selectionField_ != nullptr) selectionField_->setEnabled(editing.SelectionOn());
    (editing.Beeper() ? beeperYes_ : beeperNo_)->setChecked(true);

    // The address texts live in the variant's fields while they are edited, so they are replaced
    // only when a row has newly come on show. Refilling them at each Refresh would wipe a
    // half-typed address as soon as the user changed, say, the data type. showing_ is still set,
    // so RowAddressEdited ignores the refill.
    if (editing_->TakeRowShown()) {
        ShowSetPointTag(editing.ShownSetPointTag());
        ShowVariableDecimalPointTag(editing.ShownVariableTag());
    }
    // Has to be reached on each path: if a return were added above, the selectors, the check box
    // and the beeper would stop reporting to the model.
    showing_ = false;
}

// Builds one line of six texts per model row, in model order, so that a line's index is also its
// row index. SelectListRow and SelectedRow depend on that.
void CSPConfigDlg::RefreshList() {
    std::vector<std::vector<std::string>> lines;
    for (std::size_t row = 0; row < editing_->Rows().size(); ++row) {
        const std::array<std::string, 6> line = editing_->ListLine(row);
        lines.emplace_back(line.begin(), line.end());
    }
    list_->SetLines(lines);
    // Comes after SetLines, since the selected row is an index into the new lines.
    list_->SelectLine(editing_->SelectedRow());
}

void CSPConfigDlg::Show(const TVQSetPointEditing::Outcome& outcome) {
    // Refresh goes first: it may enable the field that is to get the focus, and a text it writes
    // would undo the selection FocusField makes.
    Refresh();
    FocusField(outcome.focus);
}

void CSPConfigDlg::FocusField(Field field) {
    QWidget* target = nullptr;
    switch (field) {
        case Field::kNumber:
            target = number_;
            break;
        case Field::kDescription:
            target = description_;
            break;
        case Field::kMinimum:
            target = minimum_;
            break;
        case Field::kMaximum:
            target = maximum_;
            break;
        case Field::kSetPointAddress:
            target = setPointField_;
            break;
        case Field::kVariableAddress:
            target = variableField_;
            break;
        case Field::kSelectionAddress:
            target = selectionField_;
            break;
        case Field::kNone:
            // No field was named, so the focus stays where the user left it.
            return;
    }
    if (target == nullptr) return;
    target->setFocus(Qt::OtherFocusReason);
    // The refused text is selected, so that typing replaces it at once.
    SelectAll(target);
}

// ---- commands -------------------------------------------------------------------------------

void CSPConfigDlg::Cut() {
    const std::optional<std::string> text = editing_->Cut();
    // With nothing cut, the clipboard keeps its contents; the display is refreshed either way.
    if (text) {
        auto* data = new QMimeData;
        data->setData(Text(Rules::kClipboardFormat), QByteArray::fromStdString(*text));
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
    }
    Refresh();
}

void CSPConfigDlg::Copy() {
    const std::optional<std::string> text = editing_->Copy();
    if (!text) return;
    auto* data = new QMimeData;
    data->setData(Text(Rules::kClipboardFormat), QByteArray::fromStdString(*text));
    QApplication::clipboard()->setMimeData(data);
}

void CSPConfigDlg::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Only rows in the dialog's own format are taken; plain text from another program is ignored
    // without a message.
    if (data == nullptr || !data->hasFormat(Text(Rules::kClipboardFormat))) return;
    Show(editing_->Paste(data->data(Text(Rules::kClipboardFormat)).toStdString(), Entered()));
}

int CSPConfigDlg::exec() {
    // editing_ is null when the variant has not called Open; that is refused in the same way as an
    // unsuitable panel.
    if (!editing_ || !editing_->IsAvailable()) return QDialog::Rejected;
    return QDialog::exec();
}

void CSPConfigDlg::accept() {
    const TVQSetPointEditing::Outcome outcome = editing_->Ok(Entered());
    // A refusal keeps the dialog open with the focus on the field concerned. The column widths are
    // saved only once the model reports the work as done.
    if (!outcome.done) {
        Show(outcome);
        return;
    }
    list_->SaveWidths();
    QDialog::accept();
}

void CSPConfigDlg::reject() {
    // Without a model there is nothing to ask about, so the dialog simply closes.
    if (!editing_) {
        QDialog::reject();
        return;
    }
    // The entered addresses go along because leaving can also end in saving, as the kSaved case
    // shows.
    const TVQSetPointEditing::CancelOutcome outcome = editing_->Cancel(Entered());
    switch (outcome.leave) {
        case Rules::Leave::kStay:
            // The cancel result is turned into a command outcome that is not done, so Show can
            // place the focus as it does after a refused command.
            Show({false, outcome.focus});
            return;
        case Rules::Leave::kSaved:
            list_->SaveWidths();
            // Calls the base version, since this class's accept() would run the model's Ok a
            // second time. The caller of exec sees Accepted, as after OK.
            QDialog::accept();
            return;
        case Rules::Leave::kDiscarded:
            // Column widths changed during this session are not stored on this path.
            QDialog::reject();
            return;
    }
}

}  // namespace vq
