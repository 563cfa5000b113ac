/*
 * Checks the window that shows what was read from a connected device. Two helpers build a
 * TVQPanelInfo for a panel and for a multiplexer, and the dialog is constructed from one of them.
 * The captions and values expected come from the info's own Fields(), so the test follows that
 * list instead of repeating it. The picture is checked through the model code it holds and whether
 * it is visible.
 */
#include "operations/CPanelStatusDlg.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "model/TVQPanelModel.h"
#include "operations/TVQPanelInfo.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {
namespace {

TVQPanelInfo PanelInfo() {
    TVQPanelInfo info;
    info.modelCode = TVQPanelModel::kVQM1P;
    info.model = TVQPanelModel::Name(info.modelCode);
    info.attributes = TVQPanelModel::Description(info.modelCode);
    info.revision = "B.3";
    info.memory = "  32 KB";
    info.driver = "IDEC MicroSmart";
    info.driverRevision = "C";
    return info;
}

// driverRevision keeps its default here, so this case also covers a device with no driver details
// to give.
TVQPanelInfo MultiplexerInfo() {
    TVQPanelInfo info;
    info.modelCode = TVQPanelModel::kMultiplexer;
    info.model = TVQPanelInfo::kMultiplexerName;
    info.attributes = TVQPanelModel::Description(TVQPanelModel::kMultiplexer);
    info.revision = "D.1";
    info.memory = "32768 Bytes";
    info.driver = "No driver available on panel.";
    return info;
}

TEST(CPanelStatusDlgTest, ShowsEveryCaptionWithItsValueAndThePictureOfTheDevice) {
    const struct {
        TVQPanelInfo info;
        QString title;
        int picture;
        const char* screenshot;
    } cases[] = {
        {PanelInfo(), "Panel Information", TVQPanelModel::kVQM1P, "CPanelStatusDlg"},
        {MultiplexerInfo(), "Multiplexer Information", TVQPanelModel::kMultiplexer,
         "CPanelStatusDlg-Multiplexer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        CPanelStatusDlg dialog(c.info);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        auto* picture = dialog.findChild<PanelPictureWidget*>();
        // Required rather than expected, as the pointer is used on the next line and again after
        // the loop.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Model(), c.picture);
        for (const auto& [caption, value] : c.info.Fields()) {
            SCOPED_TRACE(caption);
            QLabel* shown = dialog.ValueOf(QString::fromStdString(caption));
            ASSERT_NE(shown, nullptr);
            QString expected = QString::fromStdString(value);
            // A single trailing newline is not part of what the label shows: "C\n" is expected as
            // "C". Newlines further in are kept.
            if (expected.endsWith('\n')) expected.chop(1);
            EXPECT_EQ(shown->text(), expected);
            bool captioned = false;
            // ValueOf finds the value by its caption, which does not prove the caption is on
            // screen, so a label with that text is looked for too.
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                captioned |= label->text() == QString::fromStdString(caption);
            }
            EXPECT_TRUE(captioned);
        }
        dialog.show();
        test::ProcessEvents();
        EXPECT_TRUE(picture->isVisible());
        test::ExpectAccessible(&dialog);
        test::Screenshot(&dialog, c.screenshot);
    }
}

TEST(CPanelStatusDlgTest, ADeviceThatWasNotRecognisedShowsNoPicture) {
    TVQPanelInfo info = PanelInfo();
    // Code 0 stands for a device that was not recognised. The name and description go with it,
    // while the revision stays and must still be shown.
    info.modelCode = 0;
    info.model.clear();
    info.attributes.clear();
    CPanelStatusDlg dialog(info);
    // Shown before the check because in Qt a child of a hidden window is never visible, and the
    // expectation below would then hold for any widget.
    dialog.show();
    test::ProcessEvents();
    EXPECT_FALSE(dialog.findChild<PanelPictureWidget*>()->isVisible());
    EXPECT_EQ(dialog.ValueOf("Firmware Revision:")->text(), "B.3");
}

}  // namespace
}  // namespace vq
