/*
 * Opens real projects in the main window and checks what is printed from them: the preview, pages
 * rendered to PDF files and the address overview behind its button. For a modal window the test
 * first queues a handler on the driver, then triggers the action, waits until no handler is
 * pending and compares a number the handler left behind. Rendering on a printer involves no
 * window, so that test calls the printer class directly.
 */
#include "print/CReportPrinter.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "print/CViewAddressDlg.h"
#include "view/CVQTextView.h"

namespace vq::test {
namespace {

class CReportPrinterTest : public MainWindowFixture {
protected:
    // Compares the whole text with its ampersand, so a moved mnemonic counts as a missing action.
    // Without a match the result is null, which the callers assert on before they use it.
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
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    QAction* preview = FileAction("Print Pre&view");
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(FileAction("&Print..."), nullptr);
    EXPECT_TRUE(preview->isEnabled());
    // An ASSERT in the handler ends the handler, not the test. Starting at -1 makes the last
    // comparison fail when the handler stopped before it counted.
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
        ProcessEvents(200);
        pages = widget->pageCount();
        Screenshot(dialog, "CReportPrinter-preview");
        dialog->reject();
    });
    // The handler has to be queued before this, because it is what closes the modal window again.
    preview->trigger();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    // The summary, the PLC messages and the local messages, which start a fresh page.
    EXPECT_EQ(pages, 3);
}

TEST_F(CReportPrinterTest, RendersPagesOnAPrinterAndAPageRange) {
    Start(Copy("single-s1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    const TVQProject& project = Frame().ActiveChild()->View().View().Project();
    CReportPrinter printer(project, "single-s1.vqx", nullptr);
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder_.path() + "/all.pdf");
    EXPECT_EQ(printer.Render(pdf), 2);
    QPrinter second;
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(folder_.path() + "/second.pdf");
    // The range includes both ends: of the two pages above, 2 to 2 gives 2 - 2 + 1 = 1 page.
    EXPECT_EQ(printer.Render(second, 2, 2), 1);
}

TEST_F(CReportPrinterTest, TheAddressDatabaseButtonOpensTheOverviewOfTheSelectedPanel) {
    Start(Copy("single-m1p.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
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

}  // namespace
}  // namespace vq::test
