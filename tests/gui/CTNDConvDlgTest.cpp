/*
 * Answers the question about an incomplete tag map and looks at the conversion log behind its
 * Details button. Handlers queued on the driver run in order, one for each modal window that comes
 * up: the question, the log, then the question again. Ask() gives true for Yes and false for No.
 */
#include "tagmap/CTNDConvDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "tagmap/CLog.h"

namespace vq {
namespace {

// The entries carry their own line ends and tabs, so the log window has to show them joined as
// they are, with nothing added between them.
const std::vector<std::string> kLog = {"Tag name \"Old\" changed to \"New\" for address x,5,3,\n",
                                       "Multiple tag names found for the address \"x,7,2,\"\n", "\tPumpA\n",
                                       "\tPumpB\n"};

TEST(CTNDConvDlgTest, DetailsShowsTheConversionLogAndTheWindowStaysForTheAnswer) {
    test::ModalDriver driver;
    CTNDConvDlg dialog(kLog, "/srv/maps/plant.map");
    driver.Then([&](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Incomplete tag map");
        bool text = false;
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            // The path given to the dialog appears inside the message, so the label is compared as
            // one complete text.
            text |= label->text() ==
                    "There are incompatiblities existing in the tag map file\n(/srv/maps/plant.map) "
                    "associated with "
                    "this project.\n\nContinue?\n\nYes will clear all unresolved tags from the project.";
        }
        EXPECT_TRUE(text);
        test::ExpectAccessible(modal);
        test::Screenshot(modal, "CTNDConvDlg");
        // Opens the log as a second modal window, which the next handler closes.
        dialog.DetailsButton()->click();
    });
    driver.Then([](QWidget* modal) {
        auto* log = qobject_cast<CLog*>(modal);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->windowTitle(), "Think & Do conversion log");
        EXPECT_EQ(log->Field()->toPlainText().toStdString(), kLog[0] + kLog[1] + kLog[2] + kLog[3]);
        EXPECT_TRUE(test::PressButton(log, "OK"));
    });
    driver.Then([](QWidget* modal) {
        // The same window again, still waiting.
        EXPECT_EQ(modal->windowTitle(), "Incomplete tag map");
        EXPECT_TRUE(test::PressButton(modal, "No"));
    });
    EXPECT_FALSE(dialog.Ask());
    // With no handler left, all three windows were really met.
    EXPECT_EQ(driver.Pending(), 0u);
}

TEST(CTNDConvDlgTest, YesAnswersOK) {
    test::ModalDriver driver;
    CTNDConvDlg dialog(kLog, "plant.map");
    driver.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "Yes")); });
    EXPECT_TRUE(dialog.Ask());
}

}  // namespace
}  // namespace vq
