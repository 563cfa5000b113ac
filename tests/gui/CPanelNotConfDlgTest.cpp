/*
 * Checks the window that reports incomplete data and can show the details in a log. The dialog
 * takes its lines at construction and runs through exec(), while queued steps act on each modal
 * window in turn: first the dialog, then the log that its details button opens.
 */
#include "operations/CPanelNotConfDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "operations/TVQPanelCommandWindows.h"
#include "tagmap/CLog.h"

namespace vq {
namespace {

// The lines carry their own newlines and are joined as they are, so the double one gives the blank
// line in the log.
const std::vector<std::string> kLines = {"The following items have not been configured:\n\n",
                                         "No Local Messages configured\n"};

TEST(CPanelNotConfDlgTest, DetailsShowsTheLinesInTheDataReportLogAndThenClosesTheWindow) {
    test::ModalDriver driver;
    CPanelNotConfDlg dialog(kLines);
    // Set inside the second step, since expectations in a step that never ran could not fail.
    bool logShown = false;
    driver.Then([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Incomplete Data");
        bool text = false;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            text |= label->text() == TVQPanelCommandWindows::kIncompleteData;
        }
        EXPECT_TRUE(text);
        test::ExpectAccessible(modal);
        test::Screenshot(modal, "CPanelNotConfDlg");
        dialog.DetailsButton()->click();
    });
    // Queued before exec() as well, because the click in the first step brings up the log while
    // exec() is still running.
    driver.Then([&](QWidget* modal) {
        auto* log = qobject_cast<CLog*>(modal);
        ASSERT_NE(log, nullptr);
        logShown = true;
        EXPECT_EQ(log->windowTitle(), "Unable to download");
        EXPECT_EQ(log->Field()->toPlainText(),
                  "The following items have not been configured:\n\nNo Local Messages configured\n");
        EXPECT_TRUE(test::PressButton(log, "OK"));
    });
    dialog.exec();
    EXPECT_TRUE(logShown);
    EXPECT_FALSE(dialog.isVisible());
    // Both steps must have been used up.
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST(CPanelNotConfDlgTest, OKClosesWithoutTheLog) {
    test::ModalDriver driver;
    CPanelNotConfDlg dialog(kLines);
    driver.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "OK")); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The log would be a child of the dialog; none may exist after a plain OK.
    EXPECT_TRUE(dialog.findChildren<CLog*>().empty());
}

}  // namespace
}  // namespace vq
