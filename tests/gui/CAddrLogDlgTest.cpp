/*
 * Checks the window that lists converted and rejected addresses and can save them to a file. Log()
 * builds the same four entries for each test, so the table and the saved text are compared with
 * one source. In the save tests the answer to the file request and the button presses are queued
 * before exec(), because exec() returns only when the window has closed.
 */
#include "plchost/CAddrLogDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "platform/ScriptedHost.h"

namespace vq {
namespace {

TVQConversionLog Log() {
    TVQConversionLog log;
    log.AddConverted("D0100", "D100");
    // With no new address to show, the table puts a single space in the second column and the
    // reason in the third.
    log.AddRejected("M8000");
    log.Add("", "X1", "");  // no old address: not a row
    log.AddConverted("Y7", "Y007");
    return log;
}

// Compares with the viewport, which leaves out the frame, and allows one pixel for rounding: a
// viewport of 500 gives 166.67, so widths of 166 and 167 both pass.
void ExpectThirds(QTableWidget* table) {
    const int width = table->viewport()->width();
    for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(table->columnWidth(column), width / 3.0, 1.0) << "column " << column << " of " << width;
    }
}

TEST(CAddrLogDlgTest, ShowsOneRowPerLogLineInThreeEqualColumnsWithGridAndWholeRowSelection) {
    CAddrLogDlg dialog(Log());
    EXPECT_EQ(dialog.windowTitle(), "Address conversion log");
    QTableWidget* table = dialog.Table();
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Old address");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "New address");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Remarks");
    const std::vector<std::array<QString, 3>> rows = {
        {"D0100", "D100", ""},
        {"M8000", " ", "Unable to rebuild the address for the new PLC"},
        {"Y7", "Y007", ""}};
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(table->item(row, column)->text(),
                      rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
        }
    }
    EXPECT_TRUE(table->showGrid());
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    dialog.show();
    test::ProcessEvents();
    ExpectThirds(table);
    // 137 is 3 * 45 + 2, so the added width does not divide evenly and the columns must be worked
    // out again.
    dialog.resize(dialog.width() + 137, dialog.height());
    test::ProcessEvents();
    ExpectThirds(table);
    table->selectRow(1);
    EXPECT_EQ(table->selectedItems().size(), 3);
    test::ExpectAccessible(&dialog);
    test::Screenshot(&dialog, "CAddrLogDlg");
}

// The member order matters: scope is built from host, so host must come first, and it outlives
// scope on destruction.
class CAddrLogDlgSaveTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    ScriptedHost host;
    ScopedHost scope{host};
    test::ModalDriver driver;
};

TEST_F(CAddrLogDlgSaveTest, SavingToAChosenFileWritesTheLogAndCloses) {
    const std::string path = folder.filePath("conversion.txt").toStdString();
    host.AnswerFile(path);
    CAddrLogDlg dialog(Log());
    driver.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "Save log...")); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("Address conversion log file\nCreated on : ")) << text.toStdString();
    // The entry without an old address is no table row but does reach the file, as the line with
    // X1, so four lines follow the heading.
    EXPECT_TRUE(
        text.endsWith("Old address\tNew address\t\tRemarks\n\nD0100\tD100\t\t\n"
                      "M8000\t \tUnable to rebuild the address for the new PLC\t\n\tX1\t\t\nY7\tY007\t\t\n"))
        << text.toStdString();
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

TEST_F(CAddrLogDlgSaveTest, ACancelledSaveKeepsTheWindowOpen) {
    host.AnswerFileCancel();
    CAddrLogDlg dialog(Log());
    driver.Then([](QWidget* modal) {
        EXPECT_TRUE(test::PressButton(modal, "Save log..."));
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(test::PressButton(modal, "OK"));
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(host.FileRequests().size(), 1u);
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vq
