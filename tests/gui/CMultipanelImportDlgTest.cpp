/*
 * Checks the window that asks which of five ports to import from. A dialog is built from five port
 * texts, and Choose() runs it modally and returns the port number, or no value after Cancel. Steps
 * are therefore queued on a ModalDriver before Choose() is called.
 */
#include "view/CMultipanelImportDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ModalDriver.h"
#include "WindowChecks.h"

namespace vq {
namespace {

const CMultipanelImportDlg::PortTexts kTexts = {"VQ-M1L", "Not Configured", "VQ-S1", "Not Configured",
                                                "VQ-M2"};

// Compares the caption without its '&' mnemonic marker; text() returns a copy, so the button
// itself keeps it. The result is null when no button matches, and callers use it unchecked.
QPushButton* Ok(QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().remove('&') == "OK") return button;
    }
    return nullptr;
}

TEST(CMultipanelImportDlgTest, EachPortShowsItsTextAndPortsWithoutAPanelCannotBeChosen) {
    CMultipanelImportDlg dialog(kTexts);
    EXPECT_EQ(dialog.windowTitle(), "Import From Multipanel Project");
    for (int port = 1; port <= 5; ++port) {
        SCOPED_TRACE(port);
        // Ports count from 1 and the texts from 0. With kTexts, ports 1, 3 and 5 are enabled and
        // ports 2 and 4 are not.
        const bool configured = kTexts[static_cast<std::size_t>(port - 1)] != "Not Configured";
        EXPECT_EQ(dialog.PortChoice(port)->text().remove('&'), QString("Port %1 : ").arg(port));
        EXPECT_EQ(dialog.PortText(port)->text().toStdString(), kTexts[static_cast<std::size_t>(port - 1)]);
        EXPECT_EQ(dialog.PortChoice(port)->isEnabled(), configured);
        EXPECT_EQ(dialog.PortText(port)->isEnabled(), configured);
    }
    EXPECT_TRUE(dialog.PortChoice(1)->isChecked());
    EXPECT_EQ(dialog.MarkedPort(), 1);
}

TEST(CMultipanelImportDlgTest, TheMarkedPortIsChosenOnOKAndNothingOnCancel) {
    test::ModalDriver driver;
    CMultipanelImportDlg chosen(kTexts);
    driver.Then([](QWidget* modal) {
        test::ExpectAccessible(modal);
        test::Screenshot(modal, "CMultipanelImportDlg");
        // The cast holds because the modal window here is the dialog whose Choose() is running.
        auto* dialog = static_cast<CMultipanelImportDlg*>(modal);
        // Port 3, then port 1 again: port 1 it is.
        dialog->PortChoice(3)->click();
        EXPECT_EQ(dialog->MarkedPort(), 3);
        dialog->PortChoice(1)->click();
        Ok(modal)->click();
    });
    EXPECT_EQ(chosen.Choose(), std::optional<int>(1));
    CMultipanelImportDlg cancelled(kTexts);
    driver.Then([](QWidget* modal) {
        // Port 5 is marked first, so the empty result shows that Cancel discards a mark rather
        // than finding none.
        static_cast<CMultipanelImportDlg*>(modal)->PortChoice(5)->click();
        EXPECT_TRUE(test::PressButton(modal, "Cancel"));
    });
    EXPECT_EQ(cancelled.Choose(), std::nullopt);
}

TEST(CMultipanelImportDlgTest, AFileWithoutAPanelOnPort1MarksItButOKWaitsForAPortWithAPanel) {
    const CMultipanelImportDlg::PortTexts texts = {"Not Configured", "Not Configured", "Not Configured",
                                                   "VQ-M1/VQ-M1V", "Not Configured"};
    test::ModalDriver driver;
    CMultipanelImportDlg dialog(texts);
    driver.Then([](QWidget* modal) {
        auto* import = static_cast<CMultipanelImportDlg*>(modal);
        // Checked and disabled at once: port 1 starts out marked even when it has no panel, so OK
        // has to be held back instead.
        EXPECT_TRUE(import->PortChoice(1)->isChecked());
        EXPECT_FALSE(import->PortChoice(1)->isEnabled());
        EXPECT_FALSE(Ok(modal)->isEnabled());
        import->PortChoice(4)->click();
        // Qt ignores click() on a disabled button, so the state is required before OK is pressed.
        ASSERT_TRUE(Ok(modal)->isEnabled());
        Ok(modal)->click();
    });
    EXPECT_EQ(dialog.Choose(), std::optional<int>(4));
}

}  // namespace
}  // namespace vq
