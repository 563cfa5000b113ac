/*
 * Builds the message editor's window and carries data between its controls and TVQMessageEditing,
 * which holds the lists, the edited message and the rules. The constructor makes the controls,
 * PlaceAddressField adds the address fields, and only then may Open create editing_, which the
 * command handlers rely on. User actions go to editing_, and those that can change its state end
 * in Refresh, which shows that state again. ReadFields gives the controls' contents in the
 * opposite direction. Two flags guard the loop: showing_ keeps filling the controls from counting
 * as an edit, and restorePending_ ignores selection events while a refused selection is being put
 * back.
 */
#include "CMessageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <QVBoxLayout>

#include "CDataTypeComboBox.h"
#include "CInsMsgDlg.h"
#include "CListBoxEx.h"
#include "CParsedRichEdit.h"
#include "CTreeCtrlEx.h"
#include "editors/TVQMessageEditingText.h"
#include "model/TVQTag.h"

namespace vq {

// Empty until assigned. While it is empty UpdateCommands disables the database button and
// OnDatabase returns at once.
std::function<void(TVQProject& copy, QWidget* parent)> CMessageDlg::ShowAddressDatabase;

namespace {

using Fields = TVQMessageEditing::Fields;
using Field = TVQMessageEditing::Field;
using TreeCommand = TVQMessageEditing::TreeCommand;
using ListCommand = TVQMessageEditing::ListCommand;

// These tables are indexed by the item number less one: Data Item 2 is at index 1.
constexpr const char* kHelpTexts[] = {"Data Item 1 :  F5 or  Ctrl+1", "Data Item 2 :  F6 or  Ctrl+2",
                                      "Data Item 3 :  F7 or  Ctrl+3"};
constexpr const char* kItemCaptions[] = {"DATA 1 (CTL + 1)", "DATA 2 (CTL + 2)", "DATA 3 (CTL + 3)"};
constexpr const char* kGroupTitles[] = {"Data 1 Options", "Data 2 Options", "Data 3 Options"};
constexpr const char* kNumberCaption = "Message N&umber:";
constexpr const char* kTotalCaption = "Total Number of messages (Of 256)";

// One shared empty tag, passed to the Show...Tag operations to clear an address field. Being
// static, it outlives the call, so the returned reference stays valid.
const TVQTag& NoTag() {
    static const TVQTag empty;
    return empty;
}

// A button whose caption (kept exactly as its text, for its name) is drawn word-wrapped
// and with its runs of blanks closed up, so long captions fit a narrow button.
class CaptionButton : public QPushButton {
public:
    CaptionButton(const QString& caption, int width, QWidget* parent) : QPushButton(caption, parent), width_(width) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter
        // belongs to the lists and fields, where it leads to the message text.
        setAutoDefault(false);
        setDefault(false);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        // The wrapping width must match paintEvent, which leaves 6 pixels on each side: a button
        // 150 wide wraps its caption into 138. The ampersands are taken out because they are drawn
        // as underlines and need no room.
        const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, width_ - 12, 1000),
                                                        Qt::AlignCenter | Qt::TextWordWrap, Shown().remove('&'));
        return {width_, std::max(bounds.height() + 12, QPushButton::sizeHint().height())};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The style draws the bare button only; its own text drawing would not wrap. The pen for a
        // disabled button therefore has to be picked by hand below.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         Shown());
    }

private:
    QString Shown() const {
        // The caption is split first because simplified() would also turn the line breaks into
        // blanks: "A   B\nC" becomes "A B\nC", not "A B C". text() itself stays untouched, so
        // Button can still find the button by its exact caption.
        QStringList lines = text().split(QLatin1Char('\n'));
        for (QString& line : lines) line = line.simplified();
        return lines.join(QLatin1Char('\n'));
    }

    int width_;
};

QLabel* ColouredLabel(const char* text, int item, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    QPalette palette = label->palette();
    // The colour is asked from CParsedRichEdit, which also paints the positions in the list, so
    // caption and marker cannot drift apart.
    palette.setColor(QPalette::WindowText, CParsedRichEdit::MarkerColour(item));
    label->setPalette(palette);
    return label;
}

// A selector's drop-down list is a window of its own: it is named after the selector's caption.
void NameDropDown(QWidget* field, const QLabel* caption) {
    // A field that is not a selector is passed over, so callers may hand in whatever field they
    // have. The ampersand marks the shortcut letter and would only disturb the spoken name.
    if (auto* selector = qobject_cast<QComboBox*>(field)) {
        selector->view()->setAccessibleName(caption->text().remove(QLatin1Char('&')));
    }
}

QLineEdit* NumberEdit(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // Only the form is checked here: no sign, at most ten digits, empty allowed. 9999999999 passes
    // although it does not fit 32 bits, so range checks are left to whoever reads the text.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), field));
    field->setMaximumWidth(110);
    return field;
}

}  // namespace

// editing_ is still null after this. Signals that may arrive before Open, such as a clipboard
// change, have to test for it.
CMessageDlg::CMessageDlg(TVQProject& project, QWidget* parent) : QDialog(parent), project_(project) {
    setWindowTitle(QString::fromLatin1(kTitle));
    BuildControls();
}

CMessageDlg::~CMessageDlg() = default;

// ---- building ------------------------------------------------------------------------------

void CMessageDlg::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    // Only the lists take up extra height; the message row and the options keep theirs.
    layout->addWidget(BuildListsRow(), 1);
    layout->addWidget(BuildMessageRow());
    auto* options = new QHBoxLayout;
    // The options share the width 3:2:2, about 300, 200 and 200 of 700 pixels, since Data 1 has
    // the most fields.
    options->addWidget(BuildData1Group(), 3);
    options->addWidget(BuildItemGroup(2), 2);
    options->addWidget(BuildItemGroup(3), 2);
    layout->addLayout(options);
}

// The caption is kept unchanged as the button's text, line breaks and ampersands included, because
// Button searches by it.
QPushButton* CMessageDlg::AddButton(const char* caption, int width, void (CMessageDlg::*slot)()) {
    auto* button = new CaptionButton(QString::fromLatin1(caption), width, this);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

QWidget* CMessageDlg::BuildListsRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* local = new QVBoxLayout;
    tree_ = new CTreeCtrlEx(row);
    tree_->setAccessibleName(QString::fromLatin1(kTreeName));
    tree_->setMinimumSize(300, 220);
    local->addWidget(tree_, 1);
    auto* localButtons = new QGridLayout;
    addFolder_ = AddButton(kAddFolder, 150, &CMessageDlg::OnAddFolder);
    addMessage_ = AddButton(kAddMessage, 150, &CMessageDlg::OnAddMessage);
    insertFolder_ = AddButton(kInsertFolder, 150, &CMessageDlg::OnInsertFolder);
    insertMessage_ = AddButton(kInsertMessage, 150, &CMessageDlg::OnInsertMessage);
    deleteLocal_ = AddButton(kDeleteLocal, 150, &CMessageDlg::OnDeleteLocal);
    localButtons->addWidget(addFolder_, 0, 0);
    localButtons->addWidget(addMessage_, 0, 1);
    localButtons->addWidget(insertFolder_, 1, 0);
    localButtons->addWidget(insertMessage_, 1, 1);
    localButtons->addWidget(deleteLocal_, 2, 0);
    local->addLayout(localButtons);
    layout->addLayout(local, 3);

    auto* plc = new QVBoxLayout;
    list_ = new CListBoxEx(row);
    list_->setAccessibleName(QString::fromLatin1(kListName));
    list_->setMinimumSize(300, 220);
    plc->addWidget(list_, 1);
    auto* plcButtons = new QHBoxLayout;
    addNext_ = AddButton(kAddNext, 110, &CMessageDlg::OnAddNext);
    insertPlc_ = AddButton(kInsertPlc, 110, &CMessageDlg::OnInsertPlc);
    deletePlc_ = AddButton(kDeletePlc, 110, &CMessageDlg::OnDeletePlc);
    plcButtons->addWidget(addNext_);
    plcButtons->addWidget(insertPlc_);
    plcButtons->addWidget(deletePlc_);
    plc->addLayout(plcButtons);
    layout->addLayout(plc, 3);

    auto* side = new QVBoxLayout;
    auto* totalCaption = new QLabel(QString::fromLatin1(kTotalCaption), row);
    totalCaption->setWordWrap(true);
    total_ = new QLabel(row);
    total_->setFont(CParsedRichEdit::FixedFont());
    total_->setFrameShape(QFrame::Panel);
    total_->setFrameShadow(QFrame::Sunken);
    total_->setAlignment(Qt::AlignCenter);
    side->addWidget(totalCaption);
    side->addWidget(total_);
    side->addSpacing(12);
    database_ = AddButton(kDatabase, 130, &CMessageDlg::OnDatabase);
    help_ = AddButton(kHelp, 130, &CMessageDlg::OnHelp);
    side->addWidget(database_);
    side->addWidget(help_);
    side->addStretch(1);
    ok_ = AddButton(kOk, 130, &CMessageDlg::accept);
    cancel_ = AddButton(kCancel, 130, &CMessageDlg::reject);
    side->addWidget(ok_);
    side->addWidget(cancel_);
    layout->addLayout(side);

    // Both signals are needed. A click on the item that is already current changes nothing in the
    // tree, yet must bring its message back after a PLC message was edited; only itemPressed
    // reports it. When one click sends both, OnTreeItem finds the second already done. The list
    // below works the same way.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { OnTreeItem(item); });
    connect(tree_, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { OnTreeItem(item); });
    connect(list_, &QListWidget::currentRowChanged, this, &CMessageDlg::OnListRow);
    connect(list_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) { OnListRow(list_->row(item)); });
    connect(tree_, &CTreeCtrlEx::DeletePressed, this, &CMessageDlg::OnDeleteLocal);
    connect(tree_, &CTreeCtrlEx::CutPressed, this, &CMessageDlg::OnCutLocal);
    connect(tree_, &CTreeCtrlEx::CopyPressed, this, &CMessageDlg::OnCopyLocal);
    connect(tree_, &CTreeCtrlEx::PastePressed, this, &CMessageDlg::OnPasteLocal);
    connect(list_, &CListBoxEx::DeletePressed, this, &CMessageDlg::OnDeletePlc);
    connect(list_, &CListBoxEx::CutPressed, this, &CMessageDlg::OnCutPlc);
    connect(list_, &CListBoxEx::CopyPressed, this, &CMessageDlg::OnCopyPlc);
    connect(list_, &CListBoxEx::PastePressed, this, &CMessageDlg::OnPastePlc);
    // Enter in the tree or list only moves on to the text; unlike Enter in an option field it does
    // not apply.
    connect(tree_, &CTreeCtrlEx::EnterPressed, this, [this] { text_->setFocus(); });
    connect(list_, &CListBoxEx::EnterPressed, this, [this] { text_->setFocus(); });
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = tree_->itemAt(at);
        // The item under the mouse is chosen first, so the menu's commands act on it and are
        // enabled for it.
        if (item != nullptr) OnTreeItem(item);
        // The rules refused that choice and the old selection is about to return, so a menu now
        // would belong to the wrong item.
        if (restorePending_) return;
        // The menu lives until this statement ends, that is until exec has returned and the chosen
        // slot has run.
        BuildTreeMenu()->exec(tree_->viewport()->mapToGlobal(at));
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = list_->itemAt(at);
        if (item != nullptr) OnListRow(list_->row(item));
        if (restorePending_) return;
        BuildListMenu()->exec(list_->viewport()->mapToGlobal(at));
    });
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // Whether a message can be pasted depends on the clipboard, which other programs change
        // too. The window may get this signal before Open.
        if (editing_) UpdateCommands();
    });
    return row;
}

QWidget* CMessageDlg::BuildMessageRow() {
    auto* row = new QWidget(this);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* numberCaption = new QLabel(QString::fromLatin1(kNumberCaption), row);
    number_ = NumberEdit(row);
    number_->setMaximumWidth(60);
    numberCaption->setBuddy(number_);
    text_ = new CParsedRichEdit(row);
    text_->setAccessibleName(QString::fromLatin1(kTextName));
    length_ = new QLabel(row);
    // Room for the longest count, so the row does not shift as the text grows.
    length_->setMinimumWidth(length_->fontMetrics().horizontalAdvance(
        QString::fromStdString(TVQMessageEditing::LengthText(TVQMessageEditingText::kMarkerLimit))));
    // Two lines, so the window fits a 1024-pixel screen.
    apply_ = AddButton(kApply, 150, &CMessageDlg::OnApply);
    layout->addWidget(numberCaption, 0, 0);
    layout->addWidget(number_, 0, 1);
    layout->addWidget(text_, 0, 2, 1, 3);
    layout->addWidget(length_, 0, 5);
    layout->addWidget(apply_, 0, 6);
    // The text field above spans columns 2 to 4, which leaves one column for each hint: item 1 in
    // column 2, item 3 in column 4.
    for (int i = 0; i < 3; ++i) layout->addWidget(ColouredLabel(kHelpTexts[i], i + 1, row), 1, 2 + i);
    layout->setColumnStretch(7, 1);
    RouteEnter(number_);
    // textEdited reports the user's typing and not setText, so filling the field in ShowEdited or
    // PutBackNumber does not mark the message as changed.
    connect(number_, &QLineEdit::textEdited, this, &CMessageDlg::MarkDirty);
    connect(text_, &CParsedRichEdit::TextEdited, this, &CMessageDlg::OnTextEdited);
    connect(text_, &CParsedRichEdit::ApplyRequested, this, &CMessageDlg::OnApply);
    connect(text_, &CParsedRichEdit::DecimalPointRemoved, this, [this] {
        // setChecked does not send clicked, so OnDecimalPointBox does not run and the address has
        // to be cleared here as well.
        decimalPoint_->setChecked(false);
        ClearDecimalPointAddress();
    });
    return row;
}

QLabel* CMessageDlg::AddressCaption(int item, QWidget* parent) {
    auto* caption = new QLabel(QString::fromLatin1(kAddressCaptions[static_cast<std::size_t>(item - 1)]), parent);
    // Items 1 to 3 are the data items, 4 is the decimal point's address. The caption is remembered
    // because its field arrives later, through PlaceAddressField.
    addressCaptions_[static_cast<std::size_t>(item - 1)] = caption;
    return caption;
}

QGroupBox* CMessageDlg::BuildData1Group() {
    auto* group = new QGroupBox(QString::fromLatin1(kGroupTitles[0]), this);
    groups_[0] = group;
    auto* grid = new QGridLayout(group);
    grid->addWidget(ColouredLabel(kItemCaptions[0], 1, group), 0, 0, 1, 4);
    grid->addWidget(AddressCaption(1, group), 1, 0);
    // Grid and row are noted for PlaceAddressField. Items 1 and 4 share this grid, in rows 1 and
    // 7.
    addressGrids_[0] = grid;
    addressRows_[0] = 1;

    auto* typeCaption = new QLabel(QStringLiteral("Data T&ype:"), group);
    types_[0] = new CDataTypeComboBox(group);
    typeCaption->setBuddy(types_[0]);
    NameDropDown(types_[0], typeCaption);
    grid->addWidget(typeCaption, 2, 0);
    grid->addWidget(types_[0], 2, 1, 1, 3);

    auto* minCaption = new QLabel(QStringLiteral("Min:"), group);
    minimum_ = NumberEdit(group);
    minCaption->setBuddy(minimum_);
    auto* maxCaption = new QLabel(QStringLiteral("Max:"), group);
    maximum_ = NumberEdit(group);
    maxCaption->setBuddy(maximum_);
    grid->addWidget(minCaption, 3, 0);
    grid->addWidget(minimum_, 3, 1);
    grid->addWidget(maxCaption, 3, 2);
    grid->addWidget(maximum_, 3, 3);

    auto* accessCaption = new QLabel(QStringLiteral("Access:"), group);
    access_ = new QComboBox(group);
    for (const char* choice : TVQMessageEditing::kAccessChoices) access_->addItem(QString::fromLatin1(choice));
    accessCaption->setBuddy(access_);
    NameDropDown(access_, accessCaption);
    grid->addWidget(accessCaption, 4, 0);
    grid->addWidget(access_, 4, 1, 1, 3);

    password_ = new QCheckBox(QString::fromLatin1(kPassword), group);
    localPassword_ = new QRadioButton(QStringLiteral("Local"), group);
    plcPassword_ = new QRadioButton(QStringLiteral("PLC"), group);
    auto* source = new QButtonGroup(group);
    source->addButton(localPassword_);
    source->addButton(plcPassword_);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password_);
    passwordRow->addWidget(localPassword_);
    passwordRow->addWidget(plcPassword_);
    passwordRow->addStretch(1);
    grid->addLayout(passwordRow, 5, 0, 1, 4);

    decimalPoint_ = new QCheckBox(QString::fromLatin1(kDecimalPoint), group);
    grid->addWidget(decimalPoint_, 6, 0, 1, 4);
    grid->addWidget(AddressCaption(4, group), 7, 0);
    addressGrids_[3] = grid;
    addressRows_[3] = 7;

    leadingZeroes_[0] = new QCheckBox(QStringLiteral("Leading Zeroes"), group);
    grid->addWidget(leadingZeroes_[0], 8, 0, 1, 4);
    grid->setRowStretch(9, 1);

    // Each of these fields hands its Enter key to eventFilter. The address fields are added in
    // PlaceAddressField.
    for (QWidget* field : std::initializer_list<QWidget*>{types_[0], minimum_, maximum_, access_, password_,
                                                          localPassword_, plcPassword_, decimalPoint_,
                                                          leadingZeroes_[0]}) {
        RouteEnter(field);
    }
    // activated and clicked come from the user's action only, not from setCurrentIndex or
    // setChecked. activated is also sent when the same entry is picked again, so that counts as an
    // edit too.
    connect(types_[0], &QComboBox::activated, this, &CMessageDlg::OnDataType1);
    connect(minimum_, &QLineEdit::textEdited, this, &CMessageDlg::MarkDirty);
    connect(maximum_, &QLineEdit::textEdited, this, &CMessageDlg::MarkDirty);
    connect(access_, &QComboBox::activated, this, &CMessageDlg::MarkDirty);
    connect(password_, &QCheckBox::clicked, this, &CMessageDlg::MarkDirty);
    connect(localPassword_, &QRadioButton::clicked, this, &CMessageDlg::MarkDirty);
    connect(plcPassword_, &QRadioButton::clicked, this, &CMessageDlg::MarkDirty);
    connect(decimalPoint_, &QCheckBox::clicked, this, &CMessageDlg::OnDecimalPointBox);
    connect(leadingZeroes_[0], &QCheckBox::clicked, this, &CMessageDlg::MarkDirty);
    return group;
}

// Serves items 2 and 3, which have neither limits, access nor password. A type change therefore
// only marks the message as changed, whereas item 1 must also revise its maximum.
QGroupBox* CMessageDlg::BuildItemGroup(int item) {
    const auto at = static_cast<std::size_t>(item - 1);
    auto* group = new QGroupBox(QString::fromLatin1(kGroupTitles[at]), this);
    groups_[at] = group;
    auto* grid = new QGridLayout(group);
    grid->addWidget(ColouredLabel(kItemCaptions[at], item, group), 0, 0, 1, 2);
    grid->addWidget(AddressCaption(item, group), 1, 0);
    addressGrids_[at] = grid;
    addressRows_[at] = 1;
    auto* typeCaption = new QLabel(QStringLiteral("Data Type:"), group);
    types_[at] = new CDataTypeComboBox(group);
    typeCaption->setBuddy(types_[at]);
    NameDropDown(types_[at], typeCaption);
    grid->addWidget(typeCaption, 2, 0);
    grid->addWidget(types_[at], 2, 1);
    leadingZeroes_[at] = new QCheckBox(QStringLiteral("Leading Zeroes"), group);
    grid->addWidget(leadingZeroes_[at], 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    RouteEnter(types_[at]);
    RouteEnter(leadingZeroes_[at]);
    connect(types_[at], &QComboBox::activated, this, &CMessageDlg::MarkDirty);
    connect(leadingZeroes_[at], &QCheckBox::clicked, this, &CMessageDlg::MarkDirty);
    return group;
}

// Has to be called for items 1 to 4 before Open, which chains the fields into the tab order and
// reads the decimal point's address while showing the message. The caption becomes the field's
// label here, so its shortcut letter leads to the field.
void CMessageDlg::PlaceAddressField(int item, QWidget* field) {
    const auto at = static_cast<std::size_t>(item - 1);
    addressFields_[at] = field;
    addressCaptions_[at]->setBuddy(field);
    NameDropDown(field, addressCaptions_[at]);
    // The Data 1 grid has four columns, so the fields of items 1 and 4 span the three beside the
    // caption. The other groups have two columns and the span is 1.
    addressGrids_[at]->addWidget(field, addressRows_[at], 1, 1, item == 1 || item == 4 ? 3 : 1);
    RouteEnter(field);
}

void CMessageDlg::RouteEnter(QWidget* field) { field->installEventFilter(this); }

QPushButton* CMessageDlg::Button(const char* caption) const {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // The whole caption must match, ampersand and line breaks included. Without a match the
        // result is null.
        if (button->text() == QString::fromLatin1(caption)) return button;
    }
    return nullptr;
}

// ---- opening and showing ------------------------------------------------------------------

void CMessageDlg::SetTabOrder() {
    // The keyboard follows the screen: the tree and the list with their buttons, the
    // message, each item's options from its address down, and the window's buttons last.
    const std::vector<QWidget*> order = {tree_,
                                         addFolder_,
                                         addMessage_,
                                         insertFolder_,
                                         insertMessage_,
                                         deleteLocal_,
                                         list_,
                                         addNext_,
                                         insertPlc_,
                                         deletePlc_,
                                         number_,
                                         text_,
                                         apply_,
                                         addressFields_[0],
                                         types_[0],
                                         minimum_,
                                         maximum_,
                                         access_,
                                         password_,
                                         localPassword_,
                                         plcPassword_,
                                         decimalPoint_,
                                         addressFields_[3],
                                         leadingZeroes_[0],
                                         addressFields_[1],
                                         types_[1],
                                         leadingZeroes_[1],
                                         addressFields_[2],
                                         types_[2],
                                         leadingZeroes_[2],
                                         database_,
                                         help_,
                                         ok_,
                                         cancel_};
    // setTabOrder links one pair at a time, so each pair has to start with the widget that ended
    // the pair before it. A new control must be entered in the table above at its place on the
    // screen.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void CMessageDlg::Open() {
    // Needs the four address fields to be in place already.
    SetTabOrder();
    TVQMessageEditing::Form& form = *this;
    editing_ = std::make_unique<TVQMessageEditing>(project_, UsesTagNames(), form);
    localPassword_->setChecked(true);
    Refresh();
    if (list_->count() > 0) {
        // The first line is highlighted; no message is edited until one is chosen.
        const QSignalBlocker block(list_->selectionModel());
        // The line is selected but not made current, so OnListRow is not reached. A later click on
        // it still opens its message.
        list_->selectionModel()->select(list_->model()->index(0, 0), QItemSelectionModel::Select);
    }
    tree_->setFocus();
}

// Brings the window in line with editing_. The trees, counts and buttons are renewed each time,
// but the fields only when the shown revision has moved on. As long as it has not, for instance
// after a refusal that leaves it alone, what the user typed stays in the fields.
void CMessageDlg::Refresh() {
    SyncTree();
    SyncList();
    total_->setText(QString::fromStdString(editing_->TotalText()));
    if (shownRevision_ != editing_->ShownRevision()) ShowEdited();
    UpdateCommands();
}

void CMessageDlg::SyncTree() {
    std::vector<CTreeCtrlEx::Entry> entries;
    // The root takes position 0 and has no parent, so an entry's position equals its local number:
    // with two local entries the positions are 0 for the root, then 1 and 2. OnTreeItem relies on
    // this when it uses the position as the number.
    entries.push_back({-1, true, TVQMessageEditing::kRootText});
    for (int i = 1; i <= editing_->LocalCount(); ++i) {
        entries.push_back({editing_->TreeParent(i), editing_->IsFolder(i), editing_->LocalEntry(i).Text()});
    }
    tree_->SetEntries(entries, editing_->TreeSelection());
}

void CMessageDlg::SyncList() {
    std::vector<CListBoxEx::Line> lines;
    // The lines keep the order of PlcMessages, so a row is also the index of its message, as
    // OnListRow expects. SetLines sends no selection signal of the list.
    for (const TVQMessage& message : editing_->PlcMessages()) lines.push_back({message.Number(), message.Text()});
    list_->SetLines(lines, editing_->ListSelection());
}

// Fills the controls from the edited message, or empties the address fields and locks
// number-independent input such as the text when there is none. Unapplied entries are overwritten,
// so Refresh calls it only for a new revision.
void CMessageDlg::ShowEdited() {
    const TVQMessage* record = editing_->Edited();
    const bool any = record != nullptr;
    const Fields fields = editing_->ShownFields();
    // Until this is lowered again, MarkDirty and AddressEdited ignore what the controls report.
    showing_ = true;
    number_->setText(QString::fromStdString(fields.number));
    number_->setEnabled(editing_->NumberEnabled());
    // The limit and the markers allowed are those of the new message, and they are in place before
    // its text arrives.
    text_->SetLimit(editing_->TextLimit(), editing_->MarkersAllowed());
    text_->SetStoredText(fields.text);
    text_->setEnabled(any);
    for (std::size_t i = 0; i < 3; ++i) {
        types_[i]->SetDataType(fields.items[i].dataType);
        leadingZeroes_[i]->setChecked(fields.items[i].leadingZeroes);
    }
    // Remembered because the selector no longer knows its former type by the time OnDataType1
    // runs.
    lastType1_ = fields.items[0].dataType;
    minimum_->setText(QString::fromStdString(fields.minimum));
    maximum_->setText(QString::fromStdString(fields.maximum));
    access_->setCurrentIndex(fields.access);
    password_->setChecked(fields.passwordProtected);
    (fields.localPassword ? localPassword_ : plcPassword_)->setChecked(true);
    decimalPoint_->setChecked(fields.decimalPoint);
    ShowData1Tag(any ? static_cast<const TVQTag&>(record->Data1()) : NoTag());
    ShowData2Tag(any ? record->Data2() : NoTag());
    ShowData3Tag(any ? record->Data3() : NoTag());
    ShowDecimalPointTag(editing_->ShownDecimalPointTag());
    const std::string point = GetDecimalPointAddress();
    // AddressEdited returned early while the fields were being filled, so the flag is worked out
    // afresh here. A lone tab counts as empty.
    decimalPointFilled_ = !point.empty() && point != "\t";
    showing_ = false;
    shownRevision_ = editing_->ShownRevision();
    // Both updates read the text field and therefore have to follow the new text.
    UpdateGroups();
    UpdateLength();
}

void CMessageDlg::UpdateGroups() {
    const bool any = editing_->Edited() != nullptr;
    const std::string text = text_->StoredText();
    for (int item = 1; item <= 3; ++item) {
        // An item's options can be used only while its marker stands in the text. Disabling a
        // group keeps its values, and ReadFields still reads them, so a marker deleted and typed
        // again finds its options as they were.
        groups_[static_cast<std::size_t>(item - 1)]->setEnabled(any && TVQMessageEditingText::HasItem(text, item));
    }
    // These controls sit inside the Data 1 group, so enabling them has an effect only while that
    // group is enabled.
    const bool passwords = editing_->PasswordAvailable();
    password_->setEnabled(passwords);
    localPassword_->setEnabled(passwords);
    plcPassword_->setEnabled(passwords);
}

void CMessageDlg::UpdateLength() {
    // Counts the stored form of the text, byte for byte, which need not equal the characters seen.
    length_->setText(QString::fromStdString(TVQMessageEditing::LengthText(static_cast<int>(text_->StoredText().size()))));
}

void CMessageDlg::UpdateCommands() {
    // The clipboard is looked at once, and the answer serves all the rules asked below.
    const bool clipboard = ClipboardMessage().has_value();
    const auto tree = [&](TreeCommand command) { return editing_->TreeCommandEnabled(command, clipboard); };
    addFolder_->setEnabled(tree(TreeCommand::kAddFolder));
    addMessage_->setEnabled(tree(TreeCommand::kAddMessage));
    insertFolder_->setEnabled(tree(TreeCommand::kInsertFolder));
    insertMessage_->setEnabled(tree(TreeCommand::kInsertMessage));
    deleteLocal_->setEnabled(tree(TreeCommand::kDelete));
    insertPlc_->setEnabled(editing_->ListCommandEnabled(ListCommand::kInsert, clipboard));
    deletePlc_->setEnabled(editing_->ListCommandEnabled(ListCommand::kDelete, clipboard));
    apply_->setEnabled(editing_->Edited() != nullptr);
    database_->setEnabled(static_cast<bool>(ShowAddressDatabase));
}

// The menu asks the same rule as the buttons, at the moment it is built, and must therefore be
// built afresh for each click. The caller owns it. Cut, copy and paste have no buttons and are
// reached only here and by keys.
std::unique_ptr<QMenu> CMessageDlg::BuildTreeMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const bool clipboard = ClipboardMessage().has_value();
    const auto add = [&](const char* caption, TreeCommand command, void (CMessageDlg::*slot)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption), this, slot);
        action->setEnabled(editing_->TreeCommandEnabled(command, clipboard));
    };
    add("New &Folder", TreeCommand::kAddFolder, &CMessageDlg::OnAddFolder);
    add("New &Message", TreeCommand::kAddMessage, &CMessageDlg::OnAddMessage);
    add("I&nsert Folder", TreeCommand::kInsertFolder, &CMessageDlg::OnInsertFolder);
    add("Insert M&essage", TreeCommand::kInsertMessage, &CMessageDlg::OnInsertMessage);
    menu->addSeparator();
    add("&Delete", TreeCommand::kDelete, &CMessageDlg::OnDeleteLocal);
    menu->addSeparator();
    add("&Cut", TreeCommand::kCut, &CMessageDlg::OnCutLocal);
    add("C&opy", TreeCommand::kCopy, &CMessageDlg::OnCopyLocal);
    add("&Paste", TreeCommand::kPaste, &CMessageDlg::OnPasteLocal);
    return menu;
}

std::unique_ptr<QMenu> CMessageDlg::BuildListMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const bool clipboard = ClipboardMessage().has_value();
    const auto add = [&](const char* caption, ListCommand command, void (CMessageDlg::*slot)()) {
        QAction* action = menu->addAction(QString::fromLatin1(caption), this, slot);
        action->setEnabled(editing_->ListCommandEnabled(command, clipboard));
    };
    add("New &Message", ListCommand::kAddNext, &CMessageDlg::OnAddNext);
    add("&Insert Message", ListCommand::kInsert, &CMessageDlg::OnInsertPlc);
    add("&Delete", ListCommand::kDelete, &CMessageDlg::OnDeletePlc);
    menu->addSeparator();
    add("&Cut ", ListCommand::kCut, &CMessageDlg::OnCutPlc);
    add("C&opy", ListCommand::kCopy, &CMessageDlg::OnCopyPlc);
    add("&Paste", ListCommand::kPaste, &CMessageDlg::OnPastePlc);
    return menu;
}

// ---- the form the rules read ----------------------------------------------------------------

Fields CMessageDlg::ReadFields() const {
    Fields fields;
    fields.number = number_->text().toStdString();
    fields.text = text_->StoredText();
    // The address texts come from operations that know the kind of field in use; the window itself
    // only knows the fields as plain widgets.
    const std::string addresses[] = {GetData1Address(), GetData2Address(), GetData3Address()};
    for (std::size_t i = 0; i < 3; ++i) {
        fields.items[i] = {addresses[i], types_[i]->DataType(), leadingZeroes_[i]->isChecked()};
    }
    fields.minimum = minimum_->text().toStdString();
    fields.maximum = maximum_->text().toStdString();
    // A selector without a choice reports -1, which is read as the first access choice.
    fields.access = std::max(access_->currentIndex(), 0);
    fields.passwordProtected = password_->isChecked();
    // Local is the answer whenever PLC is not checked, so it also holds if neither button is.
    fields.localPassword = !plcPassword_->isChecked();
    fields.decimalPoint = decimalPoint_->isChecked();
    fields.decimalPointAddress = GetDecimalPointAddress();
    return fields;
}

void CMessageDlg::Focus(Field field) {
    QWidget* target = nullptr;
    switch (field) {
        case Field::kNumber:
            target = number_;
            break;
        case Field::kText:
            target = text_;
            break;
        case Field::kMinimum:
            target = minimum_;
            break;
        case Field::kMaximum:
            target = maximum_;
            break;
        case Field::kData1Address:
            target = addressFields_[0];
            break;
        case Field::kData2Address:
            target = addressFields_[1];
            break;
        case Field::kData3Address:
            target = addressFields_[2];
            break;
        case Field::kDecimalPointAddress:
            target = addressFields_[3];
            break;
        case Field::kNone:
            break;
    }
    // kNone, or a field that was not placed, leaves the focus where it is.
    if (target == nullptr) return;
    target->setFocus(Qt::OtherFocusReason);
    // The content is selected so that typing replaces the refused entry. Selectors and the message
    // text only receive the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

void CMessageDlg::PutBackNumber(std::int32_t number) { number_->setText(QString::number(number)); }

std::optional<int> CMessageDlg::AskInsertNumber(const TVQMessageEditing::InsertPrompt& prompt) {
    CInsMsgDlg dialog(prompt, this);
    return dialog.Ask();
}

// ---- what the user does -----------------------------------------------------------------------

void CMessageDlg::MarkDirty() {
    // Edits count only once editing_ exists and while the window is not filling its own controls.
    if (!showing_ && editing_) editing_->SetDirty();
}

// Called for a change in address field 1 to 4; nonEmpty says whether it now holds something. For
// item 4 the decimal point box and the point in the text follow the field.
void CMessageDlg::AddressEdited(int item, bool nonEmpty) {
    if (showing_ || !editing_) return;
    editing_->SetDirty();
    if (item != 4) return;
    // The box follows the field when it becomes filled or empty, not at every key.
    const bool was = decimalPointFilled_;
    // Stored before OnDecimalPointBox runs, which reads it. Typing the first character goes from
    // false to true, ticks the box and puts the point into the text; the second character finds
    // true and true and stops below. If the text refuses the point, the flag is already true and
    // the address is cleared again.
    decimalPointFilled_ = nonEmpty;
    // The second test covers a box the user had ticked before entering the address: the point is
    // then already in the text.
    if (nonEmpty == was || nonEmpty == decimalPoint_->isChecked()) return;
    decimalPoint_->setChecked(nonEmpty);
    OnDecimalPointBox(nonEmpty);
}

void CMessageDlg::OnTextEdited() {
    // Typing or deleting a marker decides which option groups are usable.
    UpdateGroups();
    UpdateLength();
    MarkDirty();
}

void CMessageDlg::OnDecimalPointBox(bool checked) {
    // The text has the last word: when it refuses, the box goes back to unticked. setChecked sends
    // no clicked, so this does not call itself.
    if (!text_->SetDecimalPoint(checked)) decimalPoint_->setChecked(false);
    // Without the box the address would be dropped on apply: the field shows that now.
    if (!decimalPoint_->isChecked()) ClearDecimalPointAddress();
    UpdateLength();
    MarkDirty();
}

void CMessageDlg::ClearDecimalPointAddress() {
    // Nothing to do when the field was emptied by the user, which is how AddressEdited gets here
    // with the flag already false.
    if (!decimalPointFilled_) return;
    // Emptying the field may report a change through AddressEdited, which would start the box and
    // text handling again; the flag stops it.
    showing_ = true;
    ShowDecimalPointTag(NoTag());
    showing_ = false;
    decimalPointFilled_ = false;
}

void CMessageDlg::OnDataType1(int index) {
    // The rules need the type before and after the change to revise the maximum, but the selector
    // already shows the new one, hence lastType1_. It is updated afterwards, ready for the next
    // change.
    const std::string maximum = editing_->MaximumAfterTypeChange(lastType1_, index, maximum_->text().toStdString());
    maximum_->setText(QString::fromStdString(maximum));
    lastType1_ = index;
    MarkDirty();
}

void CMessageDlg::OnApply() {
    if (editing_->Edited() == nullptr) return;
    // The focus moves before Apply, because on a refusal Focus can send it to the offending field;
    // done afterwards, this would take it away again.
    text_->setFocus();
    editing_->Apply();
    Refresh();
}

void CMessageDlg::OnTreeItem(QTreeWidgetItem* item) {
    const int index = tree_->IndexOf(item);
    if (index < 0 || restorePending_) return;
    // Stops when this entry is already the one being edited, as with the second signal of a click.
    // The selected position alone is not enough: the tree may keep its selection while a PLC
    // message is edited, so the records are compared by address. The root, 0, has no message and
    // is settled before LocalEntry is asked.
    if (index == editing_->TreeSelection() && (index == 0 || editing_->Edited() == &editing_->LocalEntry(index))) {
        return;
    }
    // False means the present message stays. The tree already highlights the new item, so its old
    // selection has to be restored.
    if (!editing_->SelectLocal(index)) {
        RestoreSelection();
        return;
    }
    Refresh();
}

void CMessageDlg::OnListRow(int row) {
    // The list reports -1 when it has no current line; that is not a choice of the user.
    if (row < 0 || restorePending_) return;
    // Compared by address with the message at this row, which requires the lines to match
    // PlcMessages; SyncList sees to that.
    if (editing_->IsEditingPlc() && editing_->Edited() == &editing_->PlcMessages()[static_cast<std::size_t>(row)]) {
        return;
    }
    if (!editing_->SelectPlc(row)) {
        RestoreSelection();
        return;
    }
    Refresh();
}

void CMessageDlg::RestoreSelection() {
    // The widget that asked is still inside its own selection change.
    restorePending_ = true;
    // With a delay of 0 the work runs after control has returned to the event loop, when the
    // widget has finished. Until then the handlers ignore further signals, so the itemPressed of
    // the same click does not ask the user a second time. If the window is destroyed first, the
    // call is dropped.
    QTimer::singleShot(0, this, [this] {
        restorePending_ = false;
        Refresh();
    });
}

void CMessageDlg::OnAddFolder() {
    // True adds a folder, false a message; OnInsertFolder and OnInsertMessage use the argument in
    // the same way.
    editing_->AddLocal(true);
    Refresh();
}

void CMessageDlg::OnAddMessage() {
    editing_->AddLocal(false);
    Refresh();
}

void CMessageDlg::OnInsertFolder() {
    editing_->InsertLocal(true);
    Refresh();
}

void CMessageDlg::OnInsertMessage() {
    editing_->InsertLocal(false);
    Refresh();
}

void CMessageDlg::OnDeleteLocal() {
    // The Delete key comes here directly and does not care whether the button is disabled, so the
    // rule is asked again. OnDeletePlc does the same.
    if (!editing_->TreeCommandEnabled(TreeCommand::kDelete, false)) return;
    editing_->DeleteLocal();
    Refresh();
}

void CMessageDlg::OnAddNext() {
    editing_->AddNextPlc();
    Refresh();
}

void CMessageDlg::OnInsertPlc() {
    editing_->InsertPlc();
    Refresh();
}

void CMessageDlg::OnDeletePlc() {
    if (!editing_->ListCommandEnabled(ListCommand::kDelete, false)) return;
    editing_->DeletePlc();
    Refresh();
}

void CMessageDlg::OnCutLocal() {
    // An empty result means nothing was cut, and the clipboard then keeps its content. The cut key
    // reaches this without the check that disables the menu entry.
    if (const std::optional<std::string> text = editing_->CutLocal()) PutOnClipboard(*text);
    Refresh();
}

void CMessageDlg::OnCopyLocal() {
    if (const std::optional<std::string> text = editing_->CopyLocal()) PutOnClipboard(*text);
    // Copying leaves lists and fields as they are; only the commands that depend on the clipboard
    // can change.
    UpdateCommands();
}

void CMessageDlg::OnPasteLocal() {
    // Without a message in the editor's own format nothing is pasted.
    if (const std::optional<std::string> text = ClipboardMessage()) editing_->PasteLocal(*text);
    Refresh();
}

void CMessageDlg::OnCutPlc() {
    if (const std::optional<std::string> text = editing_->CutPlc()) PutOnClipboard(*text);
    Refresh();
}

void CMessageDlg::OnCopyPlc() {
    if (const std::optional<std::string> text = editing_->CopyPlc()) PutOnClipboard(*text);
    UpdateCommands();
}

void CMessageDlg::OnPastePlc() {
    if (const std::optional<std::string> text = ClipboardMessage()) editing_->PastePlc(*text);
    Refresh();
}

void CMessageDlg::OnDatabase() {
    if (!ShowAddressDatabase) return;
    // The database window works on a copy that carries the lists as they stand in the editor, so
    // entries not yet stored in the project can be seen there.
    ShowAddressDatabase(editing_->WriteListsIntoCopy(), this);
}

void CMessageDlg::OnHelp() { editing_->ShowDriverHelp(); }

void CMessageDlg::PutOnClipboard(const std::string& text) {
    auto* data = new QMimeData;
    // This format is the one ClipboardMessage reads back; the bytes are kept exactly as they are.
    data->setData(QString::fromLatin1(TVQMessageEditing::kClipboardFormat), QByteArray::fromStdString(text));
    // Beside it the same lines as plain text, to be looked at in any editor.
    data->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> CMessageDlg::ClipboardMessage() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString format = QString::fromLatin1(TVQMessageEditing::kClipboardFormat);
    // Plain text from another program lacks the format and is not taken for a message.
    if (data == nullptr || !data->hasFormat(format)) return std::nullopt;
    return data->data(format).toStdString();
}

// ---- closing and keys -------------------------------------------------------------------------

void CMessageDlg::accept() {
    // On a refusal the window stays open and Refresh shows where the rules now stand.
    if (editing_->Ok()) {
        QDialog::accept();
        return;
    }
    Refresh();
}

// Reached by the Cancel button and by closing the window. The rules decide the outcome: stay open,
// close as accepted because changes were committed after all, or close as rejected. The caller of
// exec thus learns whether something was stored, not which button was pressed.
void CMessageDlg::reject() {
    switch (editing_->Cancel()) {
        case TVQMessageEditing::Closing::kStay:
            Refresh();
            return;
        case TVQMessageEditing::Closing::kCommitted:
            QDialog::accept();
            return;
        case TVQMessageEditing::Closing::kDiscarded:
            QDialog::reject();
            return;
    }
}

void CMessageDlg::keyPressEvent(QKeyEvent* event) {
    // QDialog would take Escape as Cancel. It is consumed here, so a stray key does not close the
    // editor.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CMessageDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter, from the main keys or the keypad, applies the message from any routed field.
        // Returning true keeps the key from the field and from the dialog's default handling;
        // other events take their normal way.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            text_->setFocus();
            OnApply();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vq
