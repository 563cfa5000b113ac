/*
 * Exercises the set point windows as a user would: choosing a row, editing its fields, accepting
 * it, and leaving with OK, Cancel or Escape. A row moves from the list or the number selector into
 * the fields, back into the list on Accept, and into the panel when the window ends with OK or a
 * Yes to saving. Steps for a shown window are queued before exec(), which blocks, and answers to
 * questions are scripted before the action that raises them. One variant takes typed addresses,
 * the other takes tag names from selectors.
 */
#include "editors/CSPConfigDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include "EditorWindowFixture.h"
#include "editors/CListCtrlEx.h"
#include "editors/CPLCSPConfigDlg.h"
#include "editors/CTNDSPConfigDlg.h"
#include "model/TVQPanel.h"
#include "tagmap/CMerrowCombo.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts on the S1 example. Those that need another project open it over this one.
class CSPConfigDlgTest : public EditorWindowFixture {
protected:
    void SetUp() override { OpenExample("single-s1.vqx"); }
    // Clicks a list row as the user does.
    static void ClickRow(CListCtrlEx* list, int row) {
        // A table receives its mouse events in the viewport, and the rectangle is in viewport
        // coordinates. The row has to be scrolled into view, or the click misses it.
        const QRect cell = list->visualItemRect(list->item(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
};

TEST_F(CSPConfigDlgTest, OpensOnTheRowsWithItsColumnsAndOnlyTheNumberToChoose) {
    CPLCSPConfigDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(modal->windowTitle(), "VQ-S1 Configuration");
        CListCtrlEx* list = dialog.List();
        EXPECT_EQ(list->accessibleName(), "Set Points");
        ASSERT_EQ(list->columnCount(), 6);
        QStringList headings;
        for (int column = 0; column < 6; ++column) headings << list->horizontalHeaderItem(column)->text();
        EXPECT_EQ(headings, QStringList({"Msg #", "Display Method", "DataType/WordSize",
                                         "Decimal Point Fixed/Variable", "Set Point Value PLC Address",
                                         "Variable Dec Point PLC Address"}));
        EXPECT_TRUE(list->showGrid());
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        ASSERT_EQ(list->rowCount(), 4);
        EXPECT_EQ(list->item(3, 3)->text(), "Variable");
        EXPECT_EQ(dialog.NumberSelector()->count(), 4);
        // No row is chosen on opening. Until one is, there is nothing to accept or delete, and
        // without a number there is nothing to select.
        EXPECT_FALSE(dialog.SelectButton()->isEnabled());
        EXPECT_FALSE(dialog.AcceptButton()->isEnabled());
        EXPECT_FALSE(dialog.DeleteButton()->isEnabled());
        EXPECT_FALSE(dialog.VariableDecimalPointField()->isEnabled());
        EXPECT_TRUE(dialog.SelectionBox()->isChecked()) << "the example's selection address";
        EXPECT_EQ(dialog.SelectionField()->text(), "D410");
        EXPECT_EQ(dialog.SelectionTypeSelector()->currentText(), "Binary/Int 16");
        EXPECT_TRUE(dialog.BeeperYes()->isChecked());

        ClickRow(list, 2);
        Screenshot(modal, "CPLCSPConfigDlg");
        EXPECT_EQ(dialog.NumberSelector()->currentText(), "003");
        EXPECT_EQ(dialog.DescriptionField()->text(), "Pieces made");
        // The limits only matter for a value the operator can enter, so a read only row locks both
        // of them.
        EXPECT_FALSE(dialog.MinimumField()->isEnabled()) << "read only";
        EXPECT_FALSE(dialog.MaximumField()->isEnabled());
        EXPECT_TRUE(dialog.DeleteButton()->isEnabled());
        EXPECT_TRUE(dialog.AcceptButton()->isEnabled());
        EXPECT_EQ(dialog.SetPointField()->text(), "D404");
        PressButton(modal, "  Help  fo&r          PLC          Address        Format");
        EXPECT_EQ(host_.Helps().size(), 1u) << "the driver's help on address formats";
        PressButton(modal, "Cancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CSPConfigDlgTest, TheFieldsFollowTheChoicesOfTheRow) {
    CPLCSPConfigDlg dialog(Project(), nullptr);
    Type(dialog.NumberSelector()->lineEdit(), "7");
    EXPECT_TRUE(dialog.SelectButton()->isEnabled());
    // Typing a number does not yet open its row. Accept waits until Select has been pressed.
    EXPECT_FALSE(dialog.AcceptButton()->isEnabled());
    dialog.SelectButton()->click();
    EXPECT_FALSE(dialog.SelectButton()->isEnabled());
    EXPECT_TRUE(dialog.AcceptButton()->isEnabled());
    EXPECT_EQ(dialog.NumberSelector()->currentText(), "007");
    // Number 7 is not in the list, so no line is selected although the fields are now open.
    EXPECT_EQ(dialog.List()->SelectedLine(), -1) << "a new row";

    Choose(dialog.DataTypeSelector(), "Binary/Int 32");
    EXPECT_EQ(dialog.MaximumField()->text(), "99999999");
    Choose(dialog.DataTypeSelector(), "Binary/Int 16");
    // The maximum follows the data type in both directions. Going from 32 to 16 bits brings it
    // down from 99999999 to 65535, the largest unsigned 16 bit value.
    EXPECT_EQ(dialog.MaximumField()->text(), "65535");
    Choose(dialog.DisplayMethodSelector(), "Read only");
    EXPECT_FALSE(dialog.MinimumField()->isEnabled());
    EXPECT_FALSE(dialog.MaximumField()->isEnabled());
    Choose(dialog.DisplayMethodSelector(), "Read/Write");
    EXPECT_TRUE(dialog.MaximumField()->isEnabled());
    Choose(dialog.DecimalPointSelector(), "Variable");
    EXPECT_TRUE(dialog.VariableDecimalPointField()->isEnabled());
    Choose(dialog.DecimalPointSelector(), "Fixed - 2");
    // The address of the decimal point is only used when the point is variable, so a fixed one
    // locks the field again.
    EXPECT_FALSE(dialog.VariableDecimalPointField()->isEnabled());

    Type(dialog.DescriptionField(), "Twelve characters long!");
    // The text typed has 23 characters. The field keeps the first 16 and the length label counts
    // what was kept.
    EXPECT_EQ(dialog.DescriptionField()->text(), "Twelve character") << "16 at most";
    bool counted = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) counted |= label->text() == "Message length: 16";
    EXPECT_TRUE(counted);

    dialog.SelectionBox()->setChecked(false);
    EXPECT_FALSE(dialog.SelectionField()->isEnabled());
    EXPECT_FALSE(dialog.SelectionTypeSelector()->isEnabled());
    dialog.SelectionBox()->setChecked(true);
    EXPECT_TRUE(dialog.SelectionField()->isEnabled());
    // The example had Binary/Int 16 here. Unchecking the box forgets that choice, so checking it
    // again does not bring it back.
    EXPECT_EQ(dialog.SelectionTypeSelector()->currentText(), "BCD/Int 16") << "checking starts at BCD/Int 16";
}

TEST_F(CSPConfigDlgTest, ARefusedValueOrAddressGetsTheFocusWithItsTextSelected) {
    CPLCSPConfigDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        Type(dialog.NumberSelector()->lineEdit(), "300");
        dialog.SelectButton()->click();
        // The refused number stays in the field. Focus and selection go to it so that the next key
        // replaces it.
        EXPECT_EQ(host_.Texts().back(), TVQSetPointEditing::kInvalidNumber);
        EXPECT_EQ(modal->focusWidget(), dialog.NumberSelector());
        EXPECT_EQ(FocusedSelection(modal), "300");

        Type(dialog.NumberSelector()->lineEdit(), "8");
        // Return would normally press a dialog's default button. In the number field it must act
        // as Select and leave the window open.
        QTest::keyClick(dialog.NumberSelector()->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(modal->isVisible()) << "Enter in the number selects it";
        EXPECT_EQ(dialog.NumberSelector()->currentText(), "008");
        // 12000 is above the 9999 allowed for this row, although a Binary/Int 16 row would take
        // it.
        Type(dialog.MaximumField(), "12000");
        dialog.AcceptButton()->click();
        EXPECT_EQ(host_.Texts().back(), "Please enter a number between 0 and 9999");
        EXPECT_EQ(modal->focusWidget(), dialog.MaximumField());
        EXPECT_EQ(FocusedSelection(modal), "12000");

        // The maximum is put right first, so that the address is the only thing left to refuse.
        Type(dialog.MaximumField(), "100");
        Type(dialog.SetPointField(), "TC5");
        dialog.AcceptButton()->click();
        EXPECT_EQ(host_.Texts().back(), "Error T002: Invalid Access Type");
        EXPECT_EQ(modal->focusWidget(), dialog.SetPointField());
        EXPECT_EQ(FocusedSelection(modal), "TC5");

        Type(dialog.SetPointField(), "d12");
        dialog.AcceptButton()->click();
        EXPECT_EQ(dialog.SetPointField()->text(), "D12") << "the canonical text";
        // The example's four rows become five, and the accepted row is selected on the new last
        // line, 4.
        EXPECT_EQ(dialog.List()->rowCount(), 5);
        EXPECT_EQ(dialog.List()->SelectedLine(), 4);

        Type(dialog.SelectionField(), "DX1");
        // The selection address belongs to the whole window, not to a row, so it is OK that checks
        // it and stays open when it is wrong.
        PressButton(modal, "OK");
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(modal->focusWidget(), dialog.SelectionField());
        EXPECT_EQ(FocusedSelection(modal), "DX1");
        Type(dialog.SelectionField(), "D20");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    ASSERT_EQ(Panel().Messages().size(), 5u);
    EXPECT_EQ(Panel().Messages()[4].Number(), 8);
    // The selection address is stored in line register 1 of the panel, apart from the messages.
    EXPECT_EQ(Panel().LineRegister(1).Address(), "D20");
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CSPConfigDlgTest, LeavingAChangedRowOrTheWindowAsksFirst) {
    // This is a copy, not a reference, so it can show afterwards that the panel was left
    // untouched.
    const TVQPanel before = Panel();
    CPLCSPConfigDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ClickRow(dialog.List(), 0);
        Type(dialog.DescriptionField(), "Belt speed");
        // Another row: Cancel keeps this one, its line still selected.
        host_.AnswerBox(IDCANCEL, TVQSetPointEditing::kSaveRowQuestion);
        ClickRow(dialog.List(), 1);
        EXPECT_EQ(dialog.List()->SelectedLine(), 0);
        EXPECT_EQ(dialog.DescriptionField()->text(), "Belt speed");
        // The window: Cancel to the question keeps it open, No closes it.
        host_.AnswerBox(IDCANCEL, TVQSetPointEditing::kSaveChangesQuestion);
        // Escape must ask the same question as the Cancel button, or edits would be lost without a
        // word.
        QTest::keyClick(modal, Qt::Key_Escape);
        EXPECT_TRUE(modal->isVisible());
        host_.AnswerBox(IDNO, TVQSetPointEditing::kSaveChangesQuestion);
        PressButton(modal, "Cancel");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(Panel() == before);
    EXPECT_EQ(Project().Modified(), 0);

    // Yes saves, as OK does.
    CPLCSPConfigDlg again(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ClickRow(again.List(), 0);
        Type(again.DescriptionField(), "Belt speed");
        host_.AnswerBox(IDYES, TVQSetPointEditing::kSaveChangesQuestion);
        PressButton(modal, "Cancel");
    });
    // Although the Cancel button was pressed, answering Yes ends the window as accepted, since the
    // changes were written.
    EXPECT_EQ(again.exec(), QDialog::Accepted);
    EXPECT_EQ(Panel().Messages()[0].Text(), "Belt speed");
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

// A long list shows the row worked on, wherever it is.
TEST_F(CSPConfigDlgTest, TheListScrollsTheRowShownIntoSight) {
    std::vector<TVQMessage> rows;
    for (int n = 1; n <= 60; ++n) {
        TVQMessage row(nullptr);
        row.SetNumber(n);
        row.SetPlcMessage(1);
        row.SetSetPointEnabled(true);
        row.SetText("Row " + std::to_string(n));
        rows.push_back(row);
    }
    // These rows take the place of the example's four, which is why the list ends with 61 rows
    // after one is added.
    Panel().CommitMessages(rows, {});
    CPLCSPConfigDlg dialog(Project(), nullptr);
    dialog.resize(dialog.sizeHint());
    dialog.show();
    ProcessEvents();
    CListCtrlEx* list = dialog.List();
    // True only if the whole first cell lies inside the viewport; a row cut off at the edge does
    // not count.
    const auto inSight = [list](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    // If the row were visible from the start, the checks below would prove nothing.
    ASSERT_FALSE(inSight(54));
    Type(dialog.NumberSelector()->lineEdit(), "55");
    dialog.SelectButton()->click();
    EXPECT_EQ(list->SelectedLine(), 54);
    EXPECT_TRUE(inSight(54));
    Type(dialog.NumberSelector()->lineEdit(), "1");
    dialog.SelectButton()->click();
    EXPECT_TRUE(inSight(0));
    // A new row goes to the end of the list, in sight.
    Type(dialog.NumberSelector()->lineEdit(), "200");
    dialog.SelectButton()->click();
    Type(dialog.DescriptionField(), "Last");
    dialog.AcceptButton()->click();
    ASSERT_EQ(list->rowCount(), 61);
    EXPECT_EQ(list->SelectedLine(), 60);
    EXPECT_TRUE(inSight(60));
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CSPConfigDlgTest, TheClipboardKeysOfTheListCopyAndPasteARow) {
    CPLCSPConfigDlg dialog(Project(), nullptr);
    ClickRow(dialog.List(), 1);
    QTest::keyClick(dialog.List(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard uses a format of its own, and the data begins with the row's number and text
    // on separate lines.
    ASSERT_TRUE(data->hasFormat("VQText-S1"));
    EXPECT_TRUE(data->data("VQText-S1").startsWith("2\nCut length mm\n"));
    QTest::keyClick(dialog.List(), Qt::Key_V, Qt::ControlModifier);
    // Pasting adds the row to the list at once, without Accept. Numbers 3 and 4 are taken, so the
    // copy of row 2 becomes 005.
    ASSERT_EQ(dialog.List()->rowCount(), 5);
    EXPECT_EQ(dialog.NumberSelector()->currentText(), "005") << "the first free number above row 2";
    EXPECT_EQ(dialog.DescriptionField()->text(), "Cut length mm");
    host_.AnswerBox(IDYES, TVQSetPointEditing::kDeleteQuestion);
    // The pasted row is the current one, so the key deletes it and the list is back at four.
    QTest::keyClick(dialog.List(), Qt::Key_Delete);
    EXPECT_EQ(dialog.List()->rowCount(), 4);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CSPConfigDlgTest, ColumnWidthsAreKeptInSPListCtrlFromOneOpeningToTheNext) {
    const std::vector<int> widths = {48, 110, 130, 170, 150, 190};
    {
        // The inner block destroys the first window before the settings are read and a second one
        // is opened.
        CPLCSPConfigDlg dialog(Project(), nullptr);
        for (int column = 0; column < 6; ++column)
            dialog.List()->horizontalHeader()->resizeSection(column, widths[static_cast<std::size_t>(column)]);
        driver_.Then([](QWidget* modal) { PressButton(modal, "OK"); });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // The key counts columns from 0, so "Width 3" is the fourth column, set to 170 above.
    EXPECT_EQ(TVQSettings::Process().UserInt("SPListCtrl", "Width 3", 0), 170);
    CPLCSPConfigDlg dialog(Project(), nullptr);
    // The second window is not shown. The stored widths are applied while it is being constructed.
    EXPECT_EQ(dialog.List()->ColumnWidths(), widths);
}

TEST_F(CSPConfigDlgTest, TagNameSelectorsOfTheSecondTableStoreTheChosenTag) {
    OpenExampleAs("thinkdo-tags.vqx", TVQPanelModel::kVQS1);
    CTNDSPConfigDlg dialog(Project(), nullptr);
    driver_.Then([&](QWidget* modal) {
        ExpectAccessible(modal);
        EXPECT_EQ(modal->windowTitle(), "VQ-S1 Configuration");
        CMerrowCombo* setPoint = dialog.SetPointSelector();
        EXPECT_EQ(setPoint->itemText(0), "") << "the empty entry first";
        // The empty entry takes index 0, so a real tag is at 1 or later, and findText() gives -1
        // for a missing one.
        EXPECT_GE(setPoint->findText(kPump1), 1);
        Type(dialog.NumberSelector()->lineEdit(), "1");
        dialog.SelectButton()->click();
        Choose(setPoint, kPump1);
        EXPECT_TRUE(dialog.Editing().RowFieldsChanged()) << "a choice is an edit";
        Choose(dialog.DecimalPointSelector(), "Variable");
        EXPECT_TRUE(dialog.VariableDecimalPointSelector()->isEnabled());
        Choose(dialog.VariableDecimalPointSelector(), "TankLevel");
        dialog.AcceptButton()->click();
        // Column 4 is the set point's address. It shows the tag's address text, while the selector
        // works with the tag's name; both are stored and checked below.
        EXPECT_EQ(dialog.List()->item(0, 4)->text().toStdString(), kPump1Entry);
        Type(dialog.NumberSelector()->lineEdit(), "2");
        dialog.SelectButton()->click();
        EXPECT_EQ(setPoint->currentIndex(), 0) << "a new row shows the empty entry";
        dialog.SelectionBox()->setChecked(true);
        Choose(dialog.SelectionSelector(), kPump1);
        Screenshot(modal, "CTNDSPConfigDlg");
        PressButton(modal, "OK");
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // Number 2 was selected but not accepted, so only the first row reaches the panel.
    ASSERT_EQ(Panel().Messages().size(), 1u);
    const TVQReadWriteTag& item = Panel().Messages()[0].Data1();
    EXPECT_EQ(item.TagName(), kPump1);
    EXPECT_EQ(item.Address(), kPump1Entry);
    EXPECT_EQ(item.DecimalPointRegister().TagName(), "TankLevel");
    EXPECT_EQ(Panel().LineRegister(1).TagName(), kPump1);
    EXPECT_THAT(host_.Failures(), IsEmpty());

    // Opened again, the selectors show the stored names.
    CTNDSPConfigDlg again(Project(), nullptr);
    EXPECT_EQ(again.SelectionSelector()->GetSelectedTagName(), kPump1);
    // Selecting a line from code fills the fields just as a click does.
    again.List()->selectRow(0);
    EXPECT_EQ(again.SetPointSelector()->GetSelectedTagName(), kPump1);
}

TEST_F(CSPConfigDlgTest, IsNotShownForATextPanel) {
    OpenExample("single-m1.vqx");
    CPLCSPConfigDlg dialog(Project(), nullptr);
    // No step is queued for this exec(), so it has to return by itself without showing the window.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace vq::test
