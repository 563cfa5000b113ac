/*
 * Prints the report and the address overview of example projects through the main window, as a
 * preview, to PDF files and in part. Most tests open a copy of a project, wait for its child frame
 * and then trigger a File action or a button of the view. These calls block in a modal window, so
 * the steps for that window are queued in the driver beforehand, and results are checked once no
 * step is pending. The PDF files go to the fixture's folder beside the copied project. Page
 * rendering is also tested directly, without a window.
 */
#include "print/CReportPrinter.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "print/CViewAddressDlg.h"
#include "view/CVQTextView.h"

namespace vq::test {
namespace {

// A file that cannot be opened gives an empty string, so the comparisons with "%PDF-" fail plainly
// instead of throwing. Binary mode keeps the bytes as written.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CReportPrinterTest : public MainWindowFixture {
protected:
    // Matches the exact text, ampersands and dots included, and returns null when the File menu
    // has no such entry. Callers that test for null stop there.
    QAction* FileAction(const QString& text) {
        for (QAction* menu : Frame().menuBar()->actions()) {
            if (menu->text() != "&File") continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == text) return action;
            }
        }
        return nullptr;
    }
};

TEST_F(CReportPrinterTest, PrintPreviewShowsTheReportOfARealProject) {
    Start(Copy("single-m1.vqx"), true);
    // The project's window need not exist when Start() returns, so the test waits for it before
    // using the menus.
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    QAction* preview = FileAction("Print Pre&view");
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(FileAction("&Print..."), nullptr);
    EXPECT_TRUE(preview->isEnabled());
    // A failed ASSERT in the queued step leaves only that step, not the test. The -1 then survives
    // and fails the page count at the end.
    int pages = -1;
    driver_.Then([&pages](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(dialog->windowTitle(), CReportPrinter::kPreviewTitle);
        auto* widget = dialog->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        dialog->resize(1100, 800);
        widget->setViewMode(QPrintPreviewWidget::AllPagesView);
        widget->fitInView();
        // The preview needs time to lay out and draw its pages before they are counted and
        // pictured.
        ProcessEvents(200);
        pages = widget->pageCount();
        Screenshot(dialog, "CReportPrinter-preview");
        dialog->reject();
    });
    preview->trigger();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    // The summary, the PLC messages and the local messages, which start a fresh page.
    EXPECT_EQ(pages, 3);
}

TEST_F(CReportPrinterTest, RendersPagesOnAPrinterAndAPageRange) {
    Start(Copy("single-s1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    // This is a reference into the open child's view, so the child must stay open while the
    // printer uses it.
    const TVQProject& project = Frame().ActiveChild()->View().View().Project();
    CReportPrinter printer(project, "single-s1.vqx", nullptr);
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder_.path() + "/all.pdf");
    EXPECT_EQ(printer.Render(pdf), 2);
    QPrinter second;
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(folder_.path() + "/second.pdf");
    // The range includes both ends: from page 2 to page 2 of the two pages is one page, and
    // Render() returns the pages printed, not the length of the report.
    EXPECT_EQ(printer.Render(second, 2, 2), 1);
}

TEST_F(CReportPrinterTest, TheAddressDatabaseButtonOpensTheOverviewOfTheSelectedPanel) {
    Start(Copy("single-m1p.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    // The button is found by its full caption, so the blanks and the line break are part of the
    // key.
    QPushButton* button = Frame().ActiveChild()->View().Button("      Panel PLC \nA&ddress Database ");
    ASSERT_NE(button, nullptr);
    int rows = -1;
    driver_.Then([&rows](QWidget* modal) {
        auto* dialog = qobject_cast<CViewAddressDlg*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        rows = dialog->List()->rowCount();
        Screenshot(dialog, "CViewAddressDlg-single-m1p");
        PressButton(dialog, "OK");
    });
    button->click();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(rows, 5);
    EXPECT_FALSE(Frame().ActiveChild()->isWindowModified()) << "looking changes nothing";
}

// Print proposes the project's file name in its folder; Export PDF writes the report and
// the address overview writes its list through the command line's printout, no printer
// needed.
TEST_F(CReportPrinterTest, PrintAndExportProposeTheProjectsNameInItsFolderAndExportWritesThePdf) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    const QString report = folder_.path() + "/single-m1.pdf";
    // Without an installed printer Qt's print window offers printing to a file and shows its name.
    // With a printer this step is skipped.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QString proposed;
        driver_.Then([&proposed](QWidget* modal) {
            auto* field = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(field, nullptr) << modal->metaObject()->className();
            proposed = field->text();
            Screenshot(modal, "CReportPrinter-print");
            static_cast<QDialog*>(modal)->reject();
        });
        FileAction("&Print...")->trigger();
        ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
        EXPECT_EQ(proposed, report);
    }

    // Builds a step that notes the proposed file and accepts it unchanged. The title is captured
    // by value because the step runs later; the string behind the pointer must live until then.
    const auto acceptFile = [](const QString& title, QString* proposed) {
        return [title, proposed](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            EXPECT_EQ(dialog->windowTitle(), title);
            *proposed = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept();
        };
    };
    QString proposed;
    driver_.Then(acceptFile("Export PDF", &proposed));
    QAction* exportPdf = FileAction("&Export PDF...");
    ASSERT_NE(exportPdf, nullptr);
    exportPdf->trigger();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(proposed, report);
    EXPECT_EQ(ReadWhole(report.toStdString()).substr(0, 5), "%PDF-");
    // The three pages agree with the count the preview shows for the same project.
    EXPECT_EQ(Frame().statusBar()->currentMessage(), report + ": 3 pages");

    const QString addresses = folder_.path() + "/single-m1 addresses.pdf";
    // Two windows are nested here. The first step clicks Export in the address window, which opens
    // the file window; the second step handles that one while the click is still running, and then
    // OK closes the address window. The steps must be queued in this order.
    driver_.Then([](QWidget* modal) {
        auto* dialog = qobject_cast<CViewAddressDlg*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->ExportPdfButton()->click();
        PressButton(dialog, "OK");
    });
    driver_.Then(acceptFile("Export PDF", &proposed));
    Frame().ActiveChild()->View().Button("      Panel PLC \nA&ddress Database ")->click();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(proposed, addresses);
    EXPECT_EQ(ReadWhole(addresses.toStdString()).substr(0, 5), "%PDF-");
}

}  // namespace
}  // namespace vq::test
