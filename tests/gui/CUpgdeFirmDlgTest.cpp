/*
 * Checks the window in which a firmware file is chosen, from its first state through browsing to
 * the path that Choose() returns. The scripted host stands in for the system's file window, so its
 * answer is queued before Browse is clicked. OK stays disabled until a path is in the field, and
 * the folder of the chosen file is kept in the settings.
 */
#include "operations/CUpgdeFirmDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "operations/TVQOperationContext.h"
#include "operations/TVQPanelCommandWindows.h"
#include "platform/ScriptedHost.h"
#include "platform/TVQSettings.h"

namespace vq {
namespace {

class CUpgdeFirmDlgTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration. The folder comes first because the
    // settings and the installation path take their paths from it, and it is removed last.
    QTemporaryDir folder;
    TVQSettings settings{folder.filePath("machine.ini").toStdString(),
                         folder.filePath("user.ini").toStdString()};
    std::string installDir = folder.filePath("install").toStdString();
    ScriptedHost host;
    // Refers to the host above, so it must be declared after it and is destroyed before it.
    ScopedHost scope{host};
    test::ModalDriver driver;
};

TEST_F(CUpgdeFirmDlgTest, ShowsTheCautionAndItsTitleAndOffersOKOnlyOnceAFileIsChosen) {
    const struct {
        int operation;
        QString title;
    } cases[] = {{TVQOperationContext::kPanelFirmware, "Upgrade Firmware"},
                 {TVQOperationContext::kMuxFirmware, "Upgrade Mux Firmware"}};
    // Both operations share the window and the caution; just the title differs.
    for (const auto& c : cases) {
        CUpgdeFirmDlg dialog(c.operation, settings, installDir);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        bool caution = false;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            caution |= label->text() == TVQPanelCommandWindows::kFirmwareCaution;
        }
        EXPECT_TRUE(caution);
        EXPECT_TRUE(dialog.PathField()->isReadOnly());
        EXPECT_TRUE(dialog.PathField()->text().isEmpty());
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        // With no file yet, Enter should browse. Once a file is chosen the default moves to OK, as
        // the next test shows.
        EXPECT_TRUE(dialog.BrowseButton()->isDefault());
    }
}

TEST_F(CUpgdeFirmDlgTest, BrowseFillsThePathRemembersItsFolderAndOKReturnsIt) {
    // The file is never created: the window passes the path on without needing the file to exist.
    const std::string chosen = folder.filePath("firmware/panel-model1.hex").toStdString();
    host.AnswerFile(chosen);
    CUpgdeFirmDlg dialog(TVQOperationContext::kPanelFirmware, settings, installDir);
    driver.Then([&](QWidget* modal) {
        test::ExpectAccessible(modal);
        dialog.BrowseButton()->click();
        EXPECT_EQ(dialog.PathField()->text().toStdString(), chosen);
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        EXPECT_TRUE(dialog.OkButton()->isDefault());
        test::Screenshot(modal, "CUpgdeFirmDlg");
        dialog.OkButton()->click();
    });
    // The chosen path comes back unchanged, wrapped in an optional so that it differs from a
    // cancelled window.
    EXPECT_EQ(dialog.Choose(), std::optional<std::string>(chosen));
    // The file window started in the installation's Firmware folder.
    ASSERT_EQ(host.FileRequests().size(), 1u);
    EXPECT_EQ(host.FileRequests()[0].initialPath, installDir + "/Firmware");
    // The folder is stored without the file name: ".../firmware/panel-model1.hex" leaves
    // ".../firmware".
    EXPECT_EQ(settings.FirmwarePath(), folder.filePath("firmware").toStdString());
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

TEST_F(CUpgdeFirmDlgTest, ACancelledBrowseLeavesTheFieldEmptyAndCancelChoosesNothing) {
    host.AnswerFileCancel();
    CUpgdeFirmDlg dialog(TVQOperationContext::kPanelFirmware, settings, installDir);
    driver.Then([&](QWidget* modal) {
        dialog.BrowseButton()->click();
        EXPECT_TRUE(dialog.PathField()->text().isEmpty());
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_TRUE(test::PressButton(modal, "Cancel"));
    });
    // Cancel gives no value at all, not an empty path, and the settings keep no folder.
    EXPECT_EQ(dialog.Choose(), std::nullopt);
    EXPECT_TRUE(settings.FirmwarePath().empty());
    EXPECT_THAT(host.Failures(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace vq
