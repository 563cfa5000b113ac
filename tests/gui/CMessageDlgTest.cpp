// The message editor's window: what only the widgets can get wrong. Its rules are tested
// without widgets in tests/editors.
#include "editors/CMessageDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidgetItem>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "editors/CDataTypeComboBox.h"
#include "editors/CInsMsgDlg.h"
#include "editors/CListBoxEx.h"
#include "editors/CPLCMessageDlg.h"
#include "editors/CParsedRichEdit.h"
#include "editors/CTNDMessageDlg.h"
#include "editors/CTreeCtrlEx.h"
#include "editors/ProjectViewFixture.h"
#include "model/TVQPanelModel.h"
#include "tagmap/CMerrowCombo.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In a stored text each position of a value is one byte outside ASCII: 0xFF for item 1, 0xFE for
// item 2, 0xFD for item 3, and 0xFC for the decimal point of item 1. "Temp" with one position of
// each item is therefore seven bytes long, and the editor shows it as Temp123.
const std::string kOne(1, '\xFF');
const std::string kTwo(1, '\xFE');
const std::string kThree(1, '\xFD');
const std::string kPoint(1, '\xFC');

// Opens the editor on a project whose messages the test chooses. OpenIdec comes first and Show
// second, because the dialog is made from the open project. Questions and error boxes go to host_,
// which hands out the queued answers and records the texts; real modal windows are answered by
// driver_.
class CMessageDlgTest : public ProjectViewFixture {
protected:
    // An IDEC project whose panel holds these messages.
    void OpenIdec(int model, std::vector<TVQMessage> plc, std::vector<TVQMessage> local) {
        // The example supplies the project around the messages. Its model and both lists are then
        // set from the arguments, so one file serves the tests of several models.
        OpenFile(Example("single-m1.vqx"));
        Panel().SetModel(model);
        Panel().CommitMessages(plc, local);
    }
    TVQPanel& Panel() { return *Project().CurrentPanel(); }
    // Made before the project is open: CommitMessages gives them their panel.
    static TVQMessage Plc(int number, const std::string& text) {
        TVQMessage message(nullptr);
        message.SetNumber(number);
        message.SetPlcMessage(1);
        message.SetText(text);
        return message;
    }
    // Level is the depth in the tree: an entry of level 1 after a folder of level 0 stands inside
    // that folder, as Speed does in Setup.
    static TVQMessage Local(int level, bool folder, const std::string& text) {
        TVQMessage entry(nullptr);
        entry.SetLevel(static_cast<std::int16_t>(level));
        entry.SetFolder(folder ? 1 : 0);
        entry.SetText(text);
        return entry;
    }
    // The new dialog replaces the one shown before, so a reference from an earlier call is dead
    // after the next one.
    template <class Dialog = CPLCMessageDlg>
    Dialog& Show() {
        auto* dialog = new Dialog(Project(), nullptr);
        dialog_.reset(dialog);
        dialog->resize(dialog->sizeHint());
        dialog->show();
        dialog->activateWindow();
        // Keys and hasFocus() work only in the active window, so the test waits for it before it
        // types.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        ProcessEvents();
        return *dialog;
    }
    CPLCMessageDlg& Plain() { return static_cast<CPLCMessageDlg&>(*dialog_); }
    // A real click, so that the dialog's own handling of a changed selection runs, with the leave
    // question when there is an edit. The rectangle is in the coordinates of the viewport, which
    // is why the click goes there, and the row must be in sight for the click to hit it.
    void SelectListRow(int row) {
        QListWidget* list = dialog_->List();
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        ProcessEvents();
    }
    // Index counts the tree's entries from its root at 0, so the first local message or folder is
    // 1.
    void SelectTreeItem(int index) {
        CTreeCtrlEx* tree = dialog_->Tree();
        const QRect rect = tree->visualItemRect(tree->ItemAt(index));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
        ProcessEvents();
    }

    ModalDriver driver_;
    // The dialog has no parent, so this pointer is its owner. As a member of the derived fixture
    // it is destroyed before the members of the base, which hold the project.
    std::unique_ptr<CMessageDlg> dialog_;
};

TEST_F(CMessageDlgTest, ShowsAMessageWithAllThreeItemsAndADecimalPoint) {
    // Three positions and the point for item 1, two for item 2 and one for item 3, on the model
    // that offers passwords too. The accessibility check and the picture thus see the window with
    // all three items in use.
    TVQMessage plc = Plc(1, "Tank " + kOne + kOne + kOne + kPoint + " " + kTwo + kTwo + " " + kThree);
    plc.Data1().SetAddress("D100");
    plc.Data1().SetPlcDecimalPoint(true);
    plc.Data1().DecimalPointRegister().SetAddress("D101");
    plc.Data2().SetAddress("D200");
    plc.Data3().SetAddress("TC5");
    OpenIdec(TVQPanelModel::kVQM1P, {plc, Plc(2, "Pump"), Plc(10, "Alarm " + kTwo)},
             {Local(0, true, "Setup"), Local(1, false, "Speed " + kOne + kOne), Local(0, false, "Run")});
    CMessageDlg& dialog = Show();
    // Without a selected message the fields are disabled, and neither the check nor the picture
    // would show them in use.
    SelectListRow(0);
    ExpectAccessible(&dialog);
    Screenshot(&dialog, "CMessageDlg");
    EXPECT_EQ(dialog.windowTitle(), "Message edit");
}


TEST_F(CMessageDlgTest, TheItemKeysEnableTheirGroupsAndDeletingTheLastPositionDisablesIt) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "Temp")}, {Local(0, true, "Setup")});
    CMessageDlg& dialog = Show();
    // Nothing edited: every field is disabled.
    EXPECT_FALSE(dialog.Text()->isEnabled());
    EXPECT_FALSE(dialog.NumberField()->isEnabled());
    EXPECT_FALSE(dialog.Group(1)->isEnabled());
    EXPECT_FALSE(dialog.Button(CMessageDlg::kApply)->isEnabled());
    EXPECT_FALSE(dialog.Button(CMessageDlg::kInsertPlc)->isEnabled());
    EXPECT_FALSE(dialog.Button(CMessageDlg::kDeletePlc)->isEnabled());
    EXPECT_FALSE(dialog.Button(CMessageDlg::kDatabase)->isEnabled()) << "no address overview wired";

    SelectListRow(0);
    EXPECT_TRUE(dialog.NumberField()->isEnabled());
    EXPECT_EQ(dialog.NumberField()->text(), "1");
    EXPECT_FALSE(dialog.PasswordBox()->isEnabled()) << "passwords only on a VQ-M1P";
    CParsedRichEdit* text = dialog.Text();
    text->setFocus();
    // Each item goes in through a key: F5 for item 1, Ctrl+2 for item 2, F7 for item 3. The cursor
    // ends behind item 3, which the Backspace further down relies on.
    QTest::keyClick(text, Qt::Key_F5);
    QTest::keyClick(text, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_F7);
    EXPECT_EQ(text->StoredText(), "Temp" + kOne + kTwo + kThree);
    for (int item = 1; item <= 3; ++item) EXPECT_TRUE(dialog.Group(item)->isEnabled()) << item;
    // Four letters and three positions; a position counts as one character.
    EXPECT_EQ(dialog.LengthLabel()->text(), "Message length: 7");
    EXPECT_TRUE(dialog.Editing().IsDirty());
    // Takes away the one position of item 3. Its group is disabled with it, while item 2 still has
    // its position and stays enabled.
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.Group(3)->isEnabled());
    EXPECT_TRUE(dialog.Group(2)->isEnabled());

    // A folder's name takes no positions, 19 characters, and no number.
    host_.AnswerBox(IDNO, TVQMessageEditing::kLeaveQuestion);
    SelectTreeItem(1);
    EXPECT_FALSE(dialog.NumberField()->isEnabled());
    EXPECT_EQ(dialog.NumberField()->text(), "0");
    text->setFocus();
    // F5 must leave the name as it is. The letters then fill it to 19 characters: the 5 of "Setup"
    // and the 14 from A to N.
    QTest::keyClick(text, Qt::Key_F5);
    QTest::keyClicks(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(text->StoredText(), "SetupABCDEFGHIJKLMN");
    EXPECT_FALSE(dialog.Group(1)->isEnabled());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMessageDlgTest, PasswordControlsAreOfferedOnAVqM1POnly) {
    OpenIdec(TVQPanelModel::kVQM1P, {Plc(1, "P " + kOne)}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    EXPECT_TRUE(dialog.PasswordBox()->isEnabled());
    EXPECT_TRUE(dialog.PlcPassword()->isEnabled());
    // A message that has set no password choice shows the local one.
    EXPECT_TRUE(dialog.LocalPassword()->isChecked());
}

TEST_F(CMessageDlgTest, MarkersAreColouredAndReadBackFromTheirColours) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "x")}, {});
    CMessageDlg& dialog = Show();
    CParsedRichEdit* text = dialog.Text();
    const std::string stored = "T" + kOne + kOne + kPoint + "1" + kTwo + kThree + ".";
    // Shown as T11.123., where a typed 1 or point looks like a marker. Colour tells them apart:
    // characters 1 to 3 are red, 4 is plain, 5 is blue, 6 is green, and 7 is plain.
    text->SetStoredText(stored);
    EXPECT_EQ(text->toPlainText(), "T11.123.");
    std::vector<std::pair<QString, QColor>> shown;
    // Qt joins neighbouring characters of one format into a fragment. They are taken apart again
    // here, so that shown has one entry per character and can be indexed by position. A character
    // without a foreground brush gets an invalid colour, which stands for typed text.
    for (auto it = text->document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const QColor colour = format.foreground().style() != Qt::NoBrush ? format.foreground().color() : QColor();
        for (const QChar c : it.fragment().text()) shown.emplace_back(QString(c), colour);
    }
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[1], std::pair(QString("1"), red));
    EXPECT_EQ(shown[3], std::pair(QString("."), red)) << "the decimal point";
    EXPECT_FALSE(shown[4].second.isValid()) << "a typed 1 is a character";
    EXPECT_EQ(shown[5], std::pair(QString("2"), blue));
    EXPECT_EQ(shown[6], std::pair(QString("3"), green));
    EXPECT_FALSE(shown[7].second.isValid()) << "a typed point is a character";
    EXPECT_EQ(text->StoredText(), stored);

    // Any other red character is the decimal point; blue and green ones are items 2 and 3.
    text->clear();
    // Written through a cursor with formats of its own, past the editor's keys, to test the
    // reading of colours alone.
    QTextCursor cursor(text->document());
    const auto insert = [&](const QString& part, const QColor& colour) {
        QTextCharFormat format;
        if (colour.isValid()) format.setForeground(colour);
        cursor.insertText(part, format);
    };
    insert("1", red);
    insert("x", red);
    insert("y", blue);
    insert("z", green);
    insert("1", QColor());
    // One byte per inserted part: red 1, red x, blue y, green z, and the plain 1 as itself. The
    // literal is split because the 1 is a hexadecimal digit and would otherwise become part of the
    // escape before it.
    EXPECT_EQ(text->StoredText(), "\xFF\xFC\xFE\xFD" "1");
}

TEST_F(CMessageDlgTest, TypingNeverSplitsAnItemNorPassesTheLimitAndTheDecimalPointFollowsItem1) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "A" + kOne + kOne)}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    CParsedRichEdit* text = dialog.Text();
    text->setFocus();
    // textCursor() gives a copy, so a new position counts only after setTextCursor. Position 2
    // lies behind the A and the first position of item 1, in the middle of the item.
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(2);
    text->setTextCursor(cursor);
    QTest::keyClicks(text, "x");
    EXPECT_EQ(text->StoredText(), "A" + kOne + kOne) << "not between two positions";

    dialog.DecimalPointBox()->click();
    EXPECT_EQ(text->StoredText(), "A" + kOne + kOne + kPoint);
    // Directly before the item. F5 makes its two positions three, and the point stays behind the
    // last of them.
    cursor.setPosition(1);
    text->setTextCursor(cursor);
    QTest::keyClick(text, Qt::Key_F5);
    EXPECT_EQ(text->StoredText(), "A" + kOne + kOne + kOne + kPoint);
    text->moveCursor(QTextCursor::End);
    // Twenty-five letters for a text that already has five characters: b to p fit, and the rest is
    // dropped at 20.
    QTest::keyClicks(text, "bcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(text->StoredText().size(), 20u);
    EXPECT_EQ(text->StoredText().substr(0, 6), "A" + kOne + kOne + kOne + kPoint + "b");

    // Removing item 1 removes the decimal point and unchecks its box.
    cursor.setPosition(1);
    // Selects the three positions of item 1 but not the point behind them. The point has to go as
    // well, since it cannot stand without its item, and so the A is followed by the b.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    QTest::keyClick(text, Qt::Key_Delete);
    EXPECT_EQ(text->StoredText().substr(0, 2), "Ab");
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    EXPECT_FALSE(dialog.Group(1)->isEnabled());
}

TEST_F(CMessageDlgTest, TheDecimalPointBoxOnAFullTextSaysZ005AndStaysUnchecked) {
    // Twelve characters, four positions and four more characters make 20, the full length, so
    // there is no room for the marker of the point.
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "Temperature " + kOne + kOne + kOne + kOne + " deg")}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    ASSERT_EQ(dialog.Text()->StoredText().size(), 20u);
    dialog.DecimalPointBox()->click();
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditingText::kZ005));
    EXPECT_EQ(dialog.Text()->StoredText().size(), 20u);
    // Typing an address into its field would check the box: refused the same way, and the
    // field shows what the message keeps.
    auto* field = static_cast<QLineEdit*>(dialog.AddressField(4));
    field->setFocus();
    QTest::keyClicks(field, "D");
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    // One refusal for the click on the box and one for the typed letter.
    EXPECT_EQ(host_.Texts().size(), 2u);
    EXPECT_EQ(field->text(), "");
}

TEST_F(CMessageDlgTest, TheDecimalPointFieldChecksAndUnchecksItsBox) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "T " + kOne + kOne)}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    auto* field = static_cast<QLineEdit*>(dialog.AddressField(4));
    field->setFocus();
    // An address in this field means that the message has a decimal point, so typing checks the
    // box and puts the marker behind item 1.
    QTest::keyClicks(field, "D7");
    EXPECT_TRUE(dialog.DecimalPointBox()->isChecked());
    EXPECT_EQ(dialog.Text()->StoredText(), "T " + kOne + kOne + kPoint);
    // Two keys for the two characters of D7. The empty field unchecks the box and takes the marker
    // out of the text.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    EXPECT_EQ(dialog.Text()->StoredText(), "T " + kOne + kOne);
}

TEST_F(CMessageDlgTest, ARefusedApplyPutsTheFocusOnTheFieldAtFault) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "A " + kOne), Plc(2, "B")}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    // The number first: a used one.
    dialog.NumberField()->setText("2");
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_TRUE(dialog.NumberField()->hasFocus());
    EXPECT_EQ(dialog.NumberField()->text(), "1") << "the old number is put back";
    // Then the limits: the minimum first.
    dialog.MinimumField()->setText("10000");
    dialog.MaximumField()->setText("99999");
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_TRUE(dialog.MinimumField()->hasFocus());
    dialog.MinimumField()->setText("0");
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_TRUE(dialog.MaximumField()->hasFocus());
    dialog.MaximumField()->setText("99");
    // Then the address the driver refuses.
    auto* address = static_cast<QLineEdit*>(dialog.AddressField(1));
    address->setText("X100");
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_TRUE(address->hasFocus());
    // In lower case on purpose: the driver takes the address and gives it back in its own
    // spelling.
    address->setText("d100");
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_EQ(address->text(), "D100") << "shown as the driver writes it";
    EXPECT_EQ(dialog.Editing().PlcMessages()[0].Data1().Maximum(), 99);
    // Five times Apply and four refusals: the number, the minimum, the maximum and the address.
    // The last Apply went through without a box.
    EXPECT_EQ(host_.Texts().size(), 4u);
    EXPECT_EQ(host_.Texts()[0], TVQMessageEditing::kM002);
    EXPECT_EQ(host_.Texts()[1], TVQMessageEditing::kT003);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMessageDlgTest, LeavingAChangedMessageAsksAndCancelKeepsItShown) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "One"), Plc(2, "Two")}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    CParsedRichEdit* text = dialog.Text();
    text->setFocus();
    QTest::keyClicks(text, "!");

    // The answer must be waiting before the click, because the question comes up while the click
    // is handled.
    host_.AnswerBox(IDCANCEL, TVQMessageEditing::kLeaveQuestion);
    SelectListRow(1);
    // The click has already moved the selection when Cancel is chosen; the events that put it back
    // have to run before the row is checked.
    ProcessEvents(20);
    EXPECT_EQ(dialog.List()->currentRow(), 0) << "the selection returns";
    EXPECT_EQ(text->StoredText(), "One!") << "and the edit stays";

    host_.AnswerBox(IDYES, TVQMessageEditing::kLeaveQuestion);
    SelectListRow(1);
    EXPECT_EQ(dialog.List()->item(0)->text(), "001: One!") << "Yes applied it";
    EXPECT_EQ(text->StoredText(), "Two");
    EXPECT_EQ(dialog.List()->currentRow(), 1);
    EXPECT_THAT(host_.Failures(), IsEmpty());
    // No answer is left over, so the leave question came exactly twice.
    EXPECT_EQ(host_.PendingAnswers(), 0u);
}

// The Delete key in the list while a local message is edited, and Ctrl+X in the tree while
// a PLC message is, ask the leave question before anything goes.
TEST_F(CMessageDlgTest, DeleteOrCutInTheOtherListAsksBeforeTheEditIsLost) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "One"), Plc(2, "Two")}, {Local(0, false, "Menu")});
    CMessageDlg& dialog = Show();
    // Row 1 stays the current row of the list while the tree's message is the one edited. Delete
    // in the list therefore aims at "Two", although the changed text is "Menu!".
    SelectListRow(1);
    SelectTreeItem(1);
    CParsedRichEdit* text = dialog.Text();
    text->setFocus();
    QTest::keyClicks(text, "!");

    host_.AnswerBox(IDCANCEL, TVQMessageEditing::kLeaveQuestion);
    dialog.List()->setFocus();
    QTest::keyClick(dialog.List(), Qt::Key_Delete);
    ProcessEvents(20);
    EXPECT_EQ(dialog.List()->count(), 2) << "Cancel: nothing deleted";
    EXPECT_EQ(text->StoredText(), "Menu!") << "and the edit stays shown";

    // Two answers in the order of the questions: first the edit in the other list, then the
    // deletion itself.
    host_.AnswerBox(IDYES, TVQMessageEditing::kLeaveQuestion);
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    QTest::keyClick(dialog.List(), Qt::Key_Delete);
    ProcessEvents(20);
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(dialog.Tree()->ItemAt(1)->text(0), "Menu!") << "Yes applied the edit first";

    // Now the other way round: the PLC message has the unsaved edit, and the tree, where "Menu!"
    // is still the current entry, gets the key.
    SelectListRow(0);
    text->setFocus();
    QTest::keyClicks(text, "?");
    // One answer is enough, because a cut asks no delete question: the record goes to the
    // clipboard.
    host_.AnswerBox(IDNO, TVQMessageEditing::kLeaveQuestion);
    dialog.Tree()->setFocus();
    QTest::keyClick(dialog.Tree(), Qt::Key_X, Qt::ControlModifier);
    ProcessEvents(20);
    EXPECT_EQ(dialog.Tree()->ItemAt(1), nullptr) << "the local message was cut";
    EXPECT_EQ(dialog.List()->item(0)->text(), "001: One") << "No discarded the edit";
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("VQText"));
    EXPECT_TRUE(data->text().startsWith("256\nMenu!\n"));
    // The clipboard belongs to the application and not to the dialog. A record left on it would
    // switch on Paste in the tree menu, which another test expects to be off.
    QApplication::clipboard()->clear();
    EXPECT_THAT(host_.Failures(), IsEmpty());
    EXPECT_EQ(host_.PendingAnswers(), 0u);
}

TEST_F(CMessageDlgTest, CancelAsksOnlyAfterAChangeAndNoLeavesTheProjectAlone) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "One")}, {});
    // Set to 0 so that the checks below can tell whether the editor marked the project.
    Project().SetModified(0);
    {
        CMessageDlg& dialog = Show();
        dialog.Button(CMessageDlg::kCancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_THAT(host_.Boxes(), IsEmpty());
    }
    // A full copy to compare with, so that any change in the project would show, not just one in
    // the message count.
    const TVQProject before(Project());
    {
        CMessageDlg& dialog = Show();
        // Adding a message is the change that makes the editor ask.
        dialog.Button(CMessageDlg::kAddNext)->click();
        host_.AnswerBox(IDNO, TVQMessageEditing::kCancelQuestion);
        // Closing the window goes the same way as the Cancel button: the question comes, and No
        // ends in Rejected.
        dialog.close();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(Project() == before);
        EXPECT_EQ(Project().Modified(), 0);
    }
    {
        CMessageDlg& dialog = Show();
        dialog.Button(CMessageDlg::kAddNext)->click();
        // Yes to the question saves: the dialog ends as OK would end it, with the added message in
        // the panel and the project marked as modified.
        host_.AnswerBox(IDYES, TVQMessageEditing::kCancelQuestion);
        dialog.Button(CMessageDlg::kCancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Panel().PlcMessageCount(), 2);
        EXPECT_EQ(Project().Modified(), 1);
    }
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMessageDlgTest, OkWithoutAChangeIsAcceptedAndMarksTheProject) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "One")}, {});
    Project().SetModified(0);
    CMessageDlg& dialog = Show();
    // OK takes the lists over without looking for a difference, so the project counts as modified
    // even after a mere look. Cancel without a change leaves it unmarked.
    dialog.Button(CMessageDlg::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Project().Modified(), 1);
}

TEST_F(CMessageDlgTest, EscapeIsSwallowedEverywhere) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "One")}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    // A key goes first to the widget with the focus, which may use it or pass it on, so the dialog
    // and several kinds of child are tried. By default Escape closes a QDialog.
    for (QWidget* target : std::initializer_list<QWidget*>{&dialog, dialog.Text(), dialog.MinimumField(),
                                                           dialog.List(), dialog.Tree()}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << target->metaObject()->className();
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CMessageDlgTest, EnterInAnOptionFieldAppliesAndInTheListsMovesToTheText) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "V " + kOne), Plc(2, "W")}, {Local(0, false, "L")});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    dialog.MaximumField()->setFocus();
    dialog.MaximumField()->selectAll();
    QTest::keyClicks(dialog.MaximumField(), "77");
    // In a plain QDialog, Return would press the default button. Here it applies the message and
    // moves on to the text, and the window stays open.
    QTest::keyClick(dialog.MaximumField(), Qt::Key_Return);
    EXPECT_TRUE(dialog.Text()->hasFocus());
    EXPECT_EQ(dialog.Editing().PlcMessages()[0].Data1().Maximum(), 77) << "applied";
    EXPECT_FALSE(dialog.Editing().IsDirty());
    EXPECT_TRUE(dialog.isVisible()) << "Enter is not OK";

    // Nothing is changed this time, so Enter only moves the focus. Key_Enter is the key of the
    // number pad, while Key_Return above is the main one.
    dialog.NumberField()->setFocus();
    QTest::keyClick(dialog.NumberField(), Qt::Key_Enter);
    EXPECT_TRUE(dialog.Text()->hasFocus());

    for (QWidget* view : std::initializer_list<QWidget*>{dialog.List(), dialog.Tree()}) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_TRUE(dialog.Text()->hasFocus()) << view->metaObject()->className();
    }
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CMessageDlgTest, AnotherDataTypeRaisesTheMaximumShown) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "V " + kOne)}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    CDataTypeComboBox* type = dialog.DataType(1);
    ASSERT_EQ(type->count(), 4);
    EXPECT_EQ(type->itemText(3), "Binary/Int 32");
    type->setCurrentIndex(3);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
    // test sends it itself.
    emit type->activated(3);
    // The largest unsigned 32-bit value, 2 to the power of 32 less 1: the maximum follows the type
    // although nobody typed into its field.
    EXPECT_EQ(dialog.MaximumField()->text(), "4294967295");
    EXPECT_TRUE(dialog.Editing().IsDirty());
}

TEST_F(CMessageDlgTest, TheTreeShowsLevelsPicturesAndPathsAndItsMenuFollowsTheSelection) {
    OpenIdec(TVQPanelModel::kVQM1, {},
             {Local(0, true, "Setup"), Local(1, false, "Speed " + kOne), Local(0, false, "Run")});
    CMessageDlg& dialog = Show();
    CTreeCtrlEx* tree = dialog.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Local Messages");
    ASSERT_EQ(root->childCount(), 2);
    // The marker of item 1 is shown as the digit 1, in the tree as in the text.
    EXPECT_EQ(root->child(0)->child(0)->text(0), "Speed 1");
    EXPECT_EQ(root->child(0)->child(0)->data(0, Qt::AccessibleDescriptionRole).toString(),
              "Local Messages/Setup/Speed 1");
    EXPECT_FALSE(root->child(0)->icon(0).isNull());

    // Index 0 is the root, 1 the folder Setup, 2 the message Speed inside it and 3 the message
    // Run.
    SelectTreeItem(2);
    std::unique_ptr<QMenu> menu = dialog.BuildTreeMenu();
    std::vector<std::pair<QString, bool>> actions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) actions.emplace_back(action->text(), action->isEnabled());
    }
    // With a message selected, the two New entries are off and the two Insert entries are on.
    // Paste is off as long as the clipboard holds no record.
    EXPECT_THAT(actions, ElementsAre(std::pair(QString("New &Folder"), false), std::pair(QString("New &Message"), false),
                                     std::pair(QString("I&nsert Folder"), true),
                                     std::pair(QString("Insert M&essage"), true), std::pair(QString("&Delete"), true),
                                     std::pair(QString("&Cut"), true), std::pair(QString("C&opy"), true),
                                     std::pair(QString("&Paste"), false)));

    // Copy puts the record on the clipboard, as "VQText" and as plain text.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("VQText"));
    EXPECT_TRUE(data->text().startsWith("255\nSpeed "));
    // The menu is built anew for each call, so it sees the record that was just copied. Paste is
    // its last entry.
    EXPECT_TRUE(dialog.BuildTreeMenu()->actions().back()->isEnabled()) << "paste offered now";

    // Delete in the tree with its one question.
    host_.AnswerBox(IDYES, TVQMessageEditing::kDeleteQuestion);
    QTest::keyClick(tree, Qt::Key_Delete);
    // Deleting builds the tree again and the items taken earlier are gone, so the root is fetched
    // once more instead of using the old pointer.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->childCount(), 0) << "the tree is built again";
    QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
    // Three entries, one deleted, one pasted from the copy made before the deletion.
    EXPECT_EQ(dialog.Editing().LocalCount(), 3) << "pasted back";
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CMessageDlgTest, TheListShowsNumberedLinesAndInsertAsksForANumberInTheGap) {
    // The numbers 2 to 4 between the two messages are free, and this is the gap the prompt accepts
    // numbers from.
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "A"), Plc(5, "E " + kTwo)}, {Local(0, false, "L")});
    CMessageDlg& dialog = Show();
    EXPECT_EQ(dialog.List()->item(1)->text(), "005: E 2");
    EXPECT_EQ(dialog.TotalLabel()->text(), "  6");
    EXPECT_TRUE(dialog.List()->item(0)->isSelected()) << "the first line is highlighted";
    SelectListRow(1);
    EXPECT_TRUE(dialog.Button(CMessageDlg::kInsertPlc)->isEnabled());
    // The prompt is modal and runs inside the click on Insert, so its answer is queued before it.
    // It proposes 4, the number just before the selected message. 9 lies outside the gap and is
    // refused, with the prompt still open; 3 is taken and closes it.
    driver_.Then([](QWidget* modal) {
        auto* prompt = qobject_cast<CInsMsgDlg*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Insert Message");
        ExpectAccessible(prompt);
        EXPECT_EQ(prompt->NumberField()->text(), "4");
        prompt->NumberField()->setText("9");
        prompt->accept();
        EXPECT_TRUE(prompt->isVisible()) << "out of the gap: the prompt stays";
        EXPECT_EQ(prompt->NumberField()->text(), "4") << "the proposed number comes back";
        prompt->NumberField()->setText("3");
        prompt->accept();
    });
    dialog.Button(CMessageDlg::kInsertPlc)->click();
    EXPECT_EQ(driver_.Pending(), 0u);
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(1)->text(), "003: New");
    // The new message stands between 001 and 005 and is the one selected.
    EXPECT_EQ(dialog.List()->currentRow(), 1);
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditing::kM005));
}

TEST_F(CMessageDlgTest, TheAddressDatabaseButtonHandsOverTheCopyWithTheEditedLists) {
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "A")}, {});
    int shown = 0;
    // This hook is shared by all editors, and the button is enabled only when it is set, so it is
    // set before the dialog is made.
    CMessageDlg::ShowAddressDatabase = [&](TVQProject& copy, QWidget*) {
        ++shown;
        // The message just added is already in the copy, although neither Apply nor OK was
        // pressed.
        EXPECT_EQ(copy.CurrentPanel()->PlcMessageCount(), 2);
        EXPECT_NE(&copy, &Project());
    };
    CMessageDlg& dialog = Show();
    dialog.Button(CMessageDlg::kAddNext)->click();
    ASSERT_TRUE(dialog.Button(CMessageDlg::kDatabase)->isEnabled());
    dialog.Button(CMessageDlg::kDatabase)->click();
    // Taken away again: the function refers to the local counter, which ends with this test, and
    // other tests expect the button to be disabled.
    CMessageDlg::ShowAddressDatabase = nullptr;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Panel().PlcMessageCount(), 1) << "the project is not touched";
}

TEST_F(CMessageDlgTest, ThePlcAndTheLocalMessagesShowInTheSameLayout) {
    // A text of two digits' length and one of one digit.
    OpenIdec(TVQPanelModel::kVQM1, {Plc(1, "Tank level " + kOne + kOne)}, {Local(0, false, "Run " + kOne)});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    // Measured with the PLC message shown, to be compared after the switch. The window must not
    // jump or change its size when the user goes from one kind of message to the other.
    const QSize size = dialog.size();
    const QRect text = dialog.Text()->geometry();
    const QSize hint = dialog.sizeHint();
    SelectTreeItem(1);
    // Makes sure that the local message is really the one shown; otherwise the layout would be
    // compared with itself.
    ASSERT_FALSE(dialog.Editing().IsEditingPlc());
    EXPECT_EQ(dialog.size(), size);
    EXPECT_EQ(dialog.Text()->geometry(), text);
    EXPECT_EQ(dialog.sizeHint(), hint);
}

// With a window manager's frame (borders and a title bar) the editor opens whole on a
// 1024x768 screen.
TEST_F(CMessageDlgTest, OpensWholeOnA1024By768Screen) {
    OpenIdec(TVQPanelModel::kVQM1P, {Plc(1, "Tank level " + kOne + kOne)}, {Local(0, false, "Run")});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    // 8 pixels are left for the borders and 34 for the borders and the title bar, so the window
    // itself may ask for at most 1016 x 734.
    EXPECT_LE(dialog.sizeHint().width() + 8, 1024);
    EXPECT_LE(dialog.sizeHint().height() + 34, 768);
}

// A long list or tree shows the message worked on, wherever it is.
TEST_F(CMessageDlgTest, TheListAndTheTreeScrollTheCurrentMessageIntoSight) {
    std::vector<TVQMessage> plc;
    for (int n = 1; n <= 11; ++n) plc.push_back(Plc(n, "Value " + std::to_string(n)));
    std::vector<TVQMessage> local;
    for (int n = 1; n <= 40; ++n) local.push_back(Local(0, false, "Menu " + std::to_string(n)));
    OpenIdec(TVQPanelModel::kVQM1, plc, local);
    CMessageDlg& dialog = Show();
    // The whole line has to lie in the viewport; one cut off at the edge does not count as in
    // sight.
    const auto inSight = [](QAbstractItemView* view, const QModelIndex& index) {
        return view->viewport()->rect().contains(view->visualRect(index));
    };
    QListWidget* list = dialog.List();
    SelectListRow(10);
    // Eleven messages and forty new ones make 51. The list outgrows its height on the way and has
    // to follow the new message down.
    for (int i = 0; i < 40; ++i) dialog.Button(CMessageDlg::kAddNext)->click();
    ProcessEvents();
    ASSERT_EQ(list->count(), 51);
    EXPECT_EQ(list->currentItem()->text(), "051: New");
    EXPECT_TRUE(inSight(list, list->currentIndex()));
    // From the first message the next free number goes at the end.
    list->setFocus();
    // Home brings the list back to its top, so that the next new message, 052, is far out of sight
    // unless the list scrolls to it.
    QTest::keyClick(list, Qt::Key_Home);
    ASSERT_EQ(list->currentRow(), 0);
    dialog.Button(CMessageDlg::kAddNext)->click();
    ProcessEvents();
    EXPECT_EQ(list->currentItem()->text(), "052: New");
    EXPECT_TRUE(inSight(list, list->currentIndex()));

    CTreeCtrlEx* tree = dialog.Tree();
    for (int i = 0; i < 3; ++i) {
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        // Home selects the root. The new message goes behind the 40 others, at index 41 in the
        // first round, then 42 and 43, and the tree must scroll from its top to its end each time.
        ASSERT_EQ(tree->CurrentIndex(), 0);
        dialog.Button(CMessageDlg::kAddMessage)->click();
        ProcessEvents();
        ASSERT_EQ(tree->CurrentIndex(), 41 + i);
        EXPECT_TRUE(inSight(tree, tree->currentIndex())) << i;
    }
}

TEST_F(CMessageDlgTest, TheTabKeyGoesFromTheTextDownEachItemsOptionsFromItsAddress) {
    // All three items are in the text and the model offers passwords, so their fields are enabled.
    // The Tab key passes over disabled fields, which would be missing from the chain.
    OpenIdec(TVQPanelModel::kVQM1P, {Plc(1, "T " + kOne + kOne + " " + kTwo + " " + kThree)}, {});
    CMessageDlg& dialog = Show();
    SelectListRow(0);
    const std::vector<QWidget*> chain = TabChain(&dialog);
    const auto text = std::find(chain.begin(), chain.end(), dialog.Text());
    ASSERT_NE(text, chain.end());
    const std::vector<QWidget*> fromText(text, chain.end());
    const std::vector<QWidget*> expected = {dialog.Text(),
                                            dialog.Button(CMessageDlg::kApply),
                                            dialog.AddressField(1),
                                            dialog.DataType(1),
                                            dialog.MinimumField(),
                                            dialog.MaximumField(),
                                            dialog.Access(),
                                            dialog.PasswordBox(),
                                            dialog.LocalPassword(),
                                            dialog.PlcPassword(),
                                            dialog.DecimalPointBox(),
                                            dialog.AddressField(4),
                                            dialog.LeadingZeroes(1),
                                            dialog.AddressField(2),
                                            dialog.DataType(2),
                                            dialog.LeadingZeroes(2),
                                            dialog.AddressField(3),
                                            dialog.DataType(3),
                                            dialog.LeadingZeroes(3),
                                            dialog.Button(CMessageDlg::kHelp),
                                            dialog.Button(CMessageDlg::kOk),
                                            dialog.Button(CMessageDlg::kCancel)};
    // A disabled button takes no focus, which is why the address database is not in the expected
    // order.
    ASSERT_FALSE(dialog.Button(CMessageDlg::kDatabase)->isEnabled()) << "no address overview in this test";
    std::vector<std::string> names;
    for (QWidget* widget : fromText) names.push_back(ControlName(widget).toStdString());
    std::vector<std::string> wanted;
    for (QWidget* widget : expected) wanted.push_back(ControlName(widget).toStdString());
    // The names are compared first, because a failure then prints something readable. The pointers
    // after them tell apart two controls that share a name.
    EXPECT_EQ(names, wanted);
    EXPECT_EQ(fromText, expected);
    // Before the text: the tree and the list, each with its buttons, then the number.
    EXPECT_EQ(chain.front(), dialog.Tree());
    // The chain starts at the tree, so there is a widget before the text to step back to.
    EXPECT_EQ(*(text - 1), dialog.NumberField());
}

// The same editor for a project in tag name mode, where a tag is chosen from the project's table
// instead of typing an address. What is stored for the tag is then its name together with the text
// the table has for it.
class CTNDMessageDlgTest : public CMessageDlgTest {
protected:
    void OpenThinkDo(std::vector<TVQMessage> plc) {
        OpenFile(Example("thinkdo-tags.vqx"));
        // The dialog under test belongs to this mode, so an example file without it would make the
        // tests meaningless.
        ASSERT_TRUE(Project().TagNameMode());
        Panel().CommitMessages(plc, {});
    }
    // The table's text for a name, or an empty string when the table does not have the name.
    std::string Entry(const std::string& name) const {
        const std::string* entry = document_.Project()->CurrentTagTable().Find(name);
        return entry != nullptr ? *entry : std::string();
    }
};

TEST_F(CTNDMessageDlgTest, ChoosingATagNameStoresExactlyItsMapEntryAndTheEmptyEntryEmptiesTheTag) {
    TVQMessage plc = Plc(1, "Lvl " + kOne + kOne + " " + kTwo + " " + kThree);
    plc.Data1().SetValueType(TVQTag::kBinary16);
    // Item 2 has a name from the table but an address that is not its entry; item 3 has a name the
    // table does not know. Item 1 starts without a tag.
    plc.Data2().SetTagName("FlowRate");
    plc.Data2().SetAddress("whatever");
    plc.Data3().SetTagName("NotInTheMap");
    plc.Data3().SetAddress("A,7,99,0,");
    OpenThinkDo({plc});
    CTNDMessageDlg& dialog = Show<CTNDMessageDlg>();
    ExpectAccessible(&dialog);
    SelectListRow(0);
    EXPECT_EQ(dialog.Selector(2)->currentText(), "FlowRate");
    // -1 means no entry at all, unlike index 0, which is the empty entry that a user can choose.
    EXPECT_EQ(dialog.Selector(3)->currentIndex(), -1) << "a name not in the table shows nothing";
    Screenshot(&dialog, "CTNDMessageDlg");

    dialog.Selector(1)->setCurrentIndex(dialog.Selector(1)->findText("TankLevel"));
    EXPECT_TRUE(dialog.Editing().IsDirty());
    // The empty entry takes the tag away, its name as well as its address.
    dialog.Selector(2)->setCurrentIndex(0);
    dialog.Button(CMessageDlg::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TVQMessage& stored = Panel().Messages().front();
    EXPECT_EQ(stored.Data1().TagName(), "TankLevel");
    // The address is the table's entry as it stands, which is what the panel's message has to
    // carry.
    EXPECT_EQ(stored.Data1().Address(), Entry("TankLevel"));
    EXPECT_TRUE(stored.Data2().IsEmpty());
    EXPECT_TRUE(stored.Data2().TagName().empty());
    // Nobody touched the selector of item 3. A name the table does not have is still not kept: OK
    // stores what the selector shows, which is nothing.
    EXPECT_TRUE(stored.Data3().IsEmpty()) << "OK stores an empty tag";
    EXPECT_TRUE(stored.Data3().TagName().empty());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// A decimal point that does not fit leaves its selector empty, as the message will be.
TEST_F(CTNDMessageDlgTest, ARefusedDecimalPointLeavesItsSelectorEmpty) {
    // The same full text of 20 characters as in the test with typed addresses, so the marker of
    // the point finds no room.
    OpenThinkDo({Plc(1, "Temperature " + kOne + kOne + kOne + kOne + " deg")});
    CTNDMessageDlg& dialog = Show<CTNDMessageDlg>();
    SelectListRow(0);
    CMerrowCombo* selector = dialog.Selector(4);
    selector->setCurrentIndex(selector->findText("BatchCount"));
    EXPECT_THAT(host_.Texts(), ElementsAre(TVQMessageEditingText::kZ005));
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    // The refused name must not stay in the selector, or the window would show a register that the
    // message does not have.
    EXPECT_EQ(selector->currentIndex(), 0) << selector->currentText().toStdString();
    // Apply reads the fields again. If the selector had kept the name, the register would come in
    // here, without its marker in the text.
    dialog.Button(CMessageDlg::kApply)->click();
    EXPECT_FALSE(dialog.Editing().IsDirty());
    EXPECT_EQ(selector->currentIndex(), 0) << "what is stored: no decimal point";
    EXPECT_TRUE(dialog.Editing().Edited()->Data1().DecimalPointRegister().IsEmpty());
}

TEST_F(CTNDMessageDlgTest, TheDecimalPointSelectorChecksAndUnchecksTheBox) {
    OpenThinkDo({Plc(1, "Lvl " + kOne + kOne)});
    CTNDMessageDlg& dialog = Show<CTNDMessageDlg>();
    SelectListRow(0);
    CMerrowCombo* selector = dialog.Selector(4);
    selector->setCurrentIndex(selector->findText("BatchCount"));
    // Selector 4 works like the typed register: a name checks the box and adds the marker behind
    // item 1, and the empty entry at index 0 undoes both.
    EXPECT_TRUE(dialog.DecimalPointBox()->isChecked());
    EXPECT_EQ(dialog.Text()->StoredText(), "Lvl " + kOne + kOne + kPoint);
    selector->setCurrentIndex(0);
    EXPECT_FALSE(dialog.DecimalPointBox()->isChecked());
    EXPECT_EQ(dialog.Text()->StoredText(), "Lvl " + kOne + kOne);
}

}  // namespace
}  // namespace vq::test
