/*
 * Checks the dialog that lists the PLC addresses of a project: the items in its upper part, the
 * table of message addresses, the stored column widths, the edit button and printing. Build makes
 * a project with one panel of a given model and gives each register a different address, so that a
 * value shown in the wrong place is noticed. The dialog takes its contents from the project when
 * it is constructed, so the project has to be complete before that. Two things outlive a single
 * dialog, the process-wide settings and the static editor hook, and the tests that use them have
 * to reset them.
 */
#include "print/CViewAddressDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "app/ReportTestSupport.h"
#include "platform/TVQSettings.h"

namespace vq {
namespace {

using test::Markers;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A project of one panel of the model with a data item 1 (a PLC-controlled decimal point)
// and a local message with data item 2.
void Build(TVQProject& project, std::int32_t model) {
    project.SetName("plant.vqx");
    project.Attributes().SetPlcName("IDEC  Computer Link - Rev B");
    TVQPanel& panel = project.AddPanel(model);
    for (int line = 1; line <= 4; ++line) test::SetAddress(panel.LineRegister(line), "D" + std::to_string(line), 1);
    test::SetAddress(panel.LedButtons().LedWord(), "D10", 2);
    test::SetAddress(panel.LedButtons().ButtonWord(), "D11", 3);
    test::SetAddress(panel.Annunciator(), "D12", 4);
    test::SetAddress(panel.PlcPasswordRegister(), "D13", 5);
    // Larger than a signed 32-bit number can hold (2147483647) but within the unsigned range
    // (4294967295), hence the u suffix.
    panel.SetLocalPassword(4000000001u);
    // The text carries the markers of data item 1 followed by the decimal point marker, to go with
    // the registers set for both below.
    TVQMessage plc = test::NumberedPlcMessage(panel, 3, "T" + Markers(TVQMessage::kData1Marker, 2) +
                                                           std::string(1, char(TVQMessage::kDecimalPointMarker)));
    test::SetAddress(plc.Data1(), "D100", 6);
    plc.Data1().SetPlcDecimalPoint(true);
    plc.Data1().SetPasswordProtected(true);
    test::SetAddress(plc.Data1().DecimalPointRegister(), "D101", 7);
    plc.SetSetPointEnabled(model == 5);
    // Model 5 takes its message as a set point row and gets no local message. Its list therefore
    // has two rows, D100 and D101, where the other models also have D200.
    if (model == 5) {
        panel.CommitSetPointRows({plc});
        return;
    }
    TVQMessage local = test::LocalMessage(panel, "L" + Markers(TVQMessage::kData2Marker, 2));
    test::SetAddress(local.Data2(), "D200", 8);
    panel.CommitMessages({plc}, {local});
}

// Each cell has to hold an item, because QTableWidget::item returns null for a cell that was never
// filled.
std::vector<QString> Column(const QTableWidget& list, int column) {
    std::vector<QString> texts;
    for (int row = 0; row < list.rowCount(); ++row) texts.push_back(list.item(row, column)->text());
    return texts;
}

std::vector<QString> Headings(const QTableWidget& list) {
    std::vector<QString> headings;
    for (int c = 0; c < list.columnCount(); ++c) headings.push_back(list.horizontalHeaderItem(c)->text());
    return headings;
}

class CViewAddressDlgTest : public testing::Test {
protected:
    // Runs also when a test fails. The hook is static and may hold a lambda that refers to a
    // test's local variables, so it must not outlast the test.
    ~CViewAddressDlgTest() override { CViewAddressDlg::generalSettingsEditor = nullptr; }
};

TEST_F(CViewAddressDlgTest, ItemsAreEnabledGreyedOrHiddenByTheModel) {
    // Per model: the nine items' state, 'e' enabled, 'g' greyed and empty, 'h' hidden.
    const struct {
        // The pieces of each string are joined into one, and character i belongs to item i. For
        // model 1, "eegg" "eeg" "hh" means that items 0, 1, 4 and 5 are enabled, 2, 3 and 6
        // greyed, and 7 and 8 hidden.
        std::int32_t model;
        const char* items;
        bool edit;
    } cases[] = {{1, "eegg" "eeg" "hh", true}, {3, "eegg" "eee" "ee", true}, {4, "eeee" "eeg" "hh", true},
                 {5, "eggg" "ggg" "hh", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        TVQProject project;
        Build(project, c.model);
        CViewAddressDlg dialog(project, nullptr);
        // A child of a window that has not been shown reports itself as not visible, so the dialog
        // is shown before the visibility checks.
        dialog.show();
        test::ProcessEvents();
        EXPECT_EQ(dialog.windowTitle(), "View PLC addresses");
        for (int i = 0; i < CViewAddressDlg::kItemCount; ++i) {
            SCOPED_TRACE(CViewAddressDlg::kItemLabels[static_cast<std::size_t>(i)]);
            QLabel* label = dialog.ItemLabel(i);
            QLabel* value = dialog.ItemValue(i);
            EXPECT_EQ(label->text(), CViewAddressDlg::kItemLabels[static_cast<std::size_t>(i)]);
            const char state = c.items[i];
            EXPECT_EQ(label->isVisible(), state != 'h');
            // For a hidden item neither the enabled state nor the text is laid down, so the
            // remaining checks are skipped.
            if (state == 'h') continue;
            EXPECT_EQ(label->isEnabled(), state == 'e');
            EXPECT_EQ(value->isEnabled(), state == 'e');
            // A greyed item must be empty although Build set its register, and an enabled one must
            // show something.
            EXPECT_EQ(value->text().isEmpty(), state == 'g');
        }
        // Model 3 is the one case whose items 7 and 8 are not hidden, and the frame goes with
        // them.
        EXPECT_EQ(dialog.PasswordFrame()->isVisible(), c.model == 3);
        EXPECT_EQ(dialog.EditButton()->isVisible(), c.edit);
        EXPECT_EQ(dialog.ItemValue(0)->text(), "D1");
        EXPECT_EQ(dialog.PlcName()->text(), "IDEC  Computer Link - Rev B");
        EXPECT_EQ(dialog.ProjectName()->text(), "plant.vqx");
        EXPECT_EQ(dialog.ProjectName()->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(dialog.ProjectName()->palette().color(QPalette::Window), QColor(Qt::white));
        test::ExpectAccessible(&dialog);
        test::Screenshot(&dialog, "CViewAddressDlg-model" + std::to_string(c.model));
    }
}

// At the size the window opens with, every column is in sight without scrolling, also
// when the rows need a vertical scroll bar.
TEST_F(CViewAddressDlgTest, TheColumnsFitTheListAtTheWindowsSize) {
    // One row fits without a vertical scroll bar, and forty are meant to need one, which takes its
    // width from the columns.
    for (const int rows : {1, 40}) {
        for (const std::int32_t model : {1, 3}) {
            SCOPED_TRACE(std::to_string(model) + " with " + std::to_string(rows));
            TVQProject project;
            Build(project, model);
            TVQPanel& panel = project.Panels().front();
            std::vector<TVQMessage> plc;
            for (int n = 1; n <= rows; ++n) {
                TVQMessage message =
                    test::NumberedPlcMessage(panel, n, "V" + Markers(TVQMessage::kData1Marker, 2));
                // Row n gets D(300+n) and the number 10+n: D301 with 11 up to D340 with 50, clear
                // of the numbers 1 to 8 used by Build.
                test::SetAddress(message.Data1(), "D" + std::to_string(300 + n), 10 + n);
                plc.push_back(message);
            }
            panel.CommitMessages(plc, {});
            CViewAddressDlg dialog(project, nullptr);
            dialog.show();
            test::ProcessEvents();
            QTableWidget* list = dialog.List();
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
            const int last = list->columnCount() - 1;
            // The right edge of the last column must lie inside the viewport. The viewport's width
            // already leaves out a vertical scroll bar, so this also holds for the long list.
            EXPECT_LE(list->columnViewportPosition(last) + list->columnWidth(last),
                      list->viewport()->width());
        }
    }
}

TEST_F(CViewAddressDlgTest, ThePasswordPanelShowsItsRegisterAndTheLocalPasswordMasked) {
    TVQProject project;
    Build(project, 3);
    CViewAddressDlg dialog(project, nullptr);
    EXPECT_EQ(dialog.ItemValue(6)->text(), "D12");
    EXPECT_EQ(dialog.ItemValue(7)->text(), "D13");
    // The password set by Build has ten digits too, so this does not tell whether the mask follows
    // its length.
    EXPECT_EQ(dialog.ItemValue(8)->text(), "**********");
    // Looks through the dialog's labels, not just the password item, for the password in clear.
    for (QLabel* label : dialog.findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("4000000001"));
}

TEST_F(CViewAddressDlgTest, TheListHasARowPerAddressOfTheMessages) {
    {
        TVQProject project;
        Build(project, 3);
        CViewAddressDlg dialog(project, nullptr);
        const QTableWidget& list = *dialog.List();
        EXPECT_EQ(list.accessibleName(), "PLC addresses");
        EXPECT_TRUE(list.showGrid());
        EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_THAT(Headings(list), ElementsAre("ITEM No.", "Address", "Used in Message #", "Function", "Access Type",
                                                "Password"));
        EXPECT_THAT(Column(list, 0), ElementsAre("1", "2", "3"));
        // The PLC message gives two rows, one for data item 1 and one for its decimal point
        // register. The local message gives the third.
        EXPECT_THAT(Column(list, 1), ElementsAre("D100", "D101", "D200"));
        EXPECT_THAT(Column(list, 2), ElementsAre("3", "3", "Local"));
        EXPECT_THAT(Column(list, 3), ElementsAre("Data 1", "Decimal Point", "Data 2"));
        EXPECT_THAT(Column(list, 4), ElementsAre("R/W", "R", "R"));
        // Data item 1 is the one that Build made password protected.
        EXPECT_THAT(Column(list, 5), ElementsAre("LOCAL", "N/A", "N/A"));
        // Counts messages, not rows: one PLC message and one local message, though the list has
        // three rows. The leading spaces are part of the text.
        EXPECT_EQ(dialog.MessageCount()->text(), "  2");
    }
    {
        TVQProject project;
        Build(project, 5);
        CViewAddressDlg dialog(project, nullptr);
        EXPECT_EQ(dialog.List()->columnCount(), 5);
        EXPECT_THAT(Column(*dialog.List(), 3), ElementsAre("Data 1", "Decimal Point"));
        EXPECT_EQ(dialog.MessageCount()->text(), "  1");
    }
}

TEST_F(CViewAddressDlgTest, OkKeepsTheColumnWidthsAndOtherWaysOutDoNot) {
    TVQSettings& settings = TVQSettings::Process();
    // The settings belong to the whole process, so widths kept by an earlier test could otherwise
    // turn up in this one.
    for (int c = 0; c < 6; ++c) settings.SetUserString(CViewAddressDlg::kWidthSection, "Width " + std::to_string(c), "");
    TVQProject project;
    Build(project, 3);
    {
        CViewAddressDlg dialog(project, nullptr);
        // Never stored: 100, or the heading's width where it is wider.
        for (int c = 0; c < 6; ++c) {
            // The heading's text width plus 16 pixels, with 100 as the lower limit: a text of 60
            // pixels gives 76 and so 100, one of 90 gives 106.
            const int heading = dialog.List()->horizontalHeader()->fontMetrics().horizontalAdvance(
                                    dialog.List()->horizontalHeaderItem(c)->text()) + 16;
            EXPECT_EQ(dialog.List()->columnWidth(c), std::max(100, heading)) << c;
        }
        dialog.List()->setColumnWidth(1, 150);
        dialog.List()->setColumnWidth(5, 70);
        dialog.show();
        // Escape rejects a QDialog. The block then destroys the dialog, so the check after it also
        // covers anything written on destruction.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_EQ(settings.UserInt(CViewAddressDlg::kWidthSection, "Width 1", -1), -1);
    {
        CViewAddressDlg dialog(project, nullptr);
        dialog.List()->setColumnWidth(1, 150);
        // Narrower than the default of 100, to show further down that a stored width is taken as
        // it is and not raised to the default.
        dialog.List()->setColumnWidth(5, 70);
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(settings.UserInt(CViewAddressDlg::kWidthSection, "Width 1", -1), 150);
    // Column 0 was not touched, yet its width is stored as well.
    EXPECT_GE(settings.UserInt(CViewAddressDlg::kWidthSection, "Width 0", -1), 100);
    CViewAddressDlg again(project, nullptr);
    EXPECT_EQ(again.List()->columnWidth(1), 150);
    EXPECT_EQ(again.List()->columnWidth(5), 70);
}

TEST_F(CViewAddressDlgTest, TheEditButtonRunsTheGeneralSettingsEditorAndShowsTheItemsAgain) {
    TVQProject project;
    Build(project, 1);
    project.SetTagNameMode(true);
    std::vector<bool> calls;
    // Stands in for the real editor. It records the tag name flag it is given, changes the first
    // line's register and removes the messages, so that the dialog's reaction to both changes can
    // be told apart.
    CViewAddressDlg::generalSettingsEditor = [&calls](TVQProject& edited, bool tagNames, QWidget* parent) {
        calls.push_back(tagNames);
        EXPECT_NE(parent, nullptr);
        test::SetAddress(edited.CurrentPanel()->LineRegister(1), "D77", 1);
        edited.CurrentPanel()->Messages().clear();
        return true;
    };
    CViewAddressDlg dialog(project, nullptr);
    dialog.EditButton()->click();
    // One call, with the tag name mode that was set on the project.
    EXPECT_THAT(calls, ElementsAre(true));
    EXPECT_EQ(dialog.ItemValue(0)->text(), "D77");
    // The messages are gone from the project, so a list built again would not have these three
    // rows.
    EXPECT_EQ(dialog.List()->rowCount(), 3) << "the list is not rebuilt";
}

TEST_F(CViewAddressDlgTest, PrintsTheOverviewOnAPrinter) {
    TVQProject project;
    Build(project, 3);
    QTemporaryDir folder;
    const QString path = folder.path() + "/overview.pdf";
    CViewAddressDlg dialog(project, nullptr);
    QPrinter printer;
    // Writing to a PDF file needs no printer on the machine that runs the test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(dialog.PrintOn(printer));
    // A rough check that pages were written; the contents are not looked at. The printer object
    // still exists here, so PrintOn must have finished the document before it returned.
    EXPECT_GT(std::filesystem::file_size(path.toStdString()), 1000u);
}

}  // namespace
}  // namespace vq
