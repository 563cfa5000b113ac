/*
 * Checks the window for choosing a panel model: the list, the picture and the attribute text must
 * agree on the marked model. List rows count from 0 and models from 1, so row 2 stands for model
 * 3. Choose() runs the window and returns the marked model, or nothing after Cancel.
 */
#include "view/CBitmapDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "model/TVQPanelModel.h"
#include "pictures/PanelPictureWidget.h"

namespace vq {
namespace {

QString Attributes(int model) {
    QString text = QString::fromStdString(TVQPanelModel::Description(model));
    // The description ends with a line break that the label does not show; without the cut no
    // label would match.
    text.chop(1);  // the closing line break
    return text;
}

TEST(CBitmapDlgTest, OffersTheFivePanelModelsAndMarksTheCallersModelWithItsPictureAndAttributes) {
    const struct {
        int preselected;
        int marked;
    } cases[] = {{1, 1}, {3, 3}, {5, 5}, {0, 1}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preselected);
        CBitmapDlg dialog(c.preselected);
        EXPECT_EQ(dialog.windowTitle(), "Select Panel Type");
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 5);
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(list->item(row)->text().toStdString(), TVQPanelModel::Name(row + 1));
        }
        EXPECT_EQ(dialog.MarkedModel(), c.marked);
        EXPECT_EQ(list->currentRow(), c.marked - 1);
        EXPECT_EQ(dialog.findChild<PanelPictureWidget*>()->Model(), c.marked);
        bool shown = false;
        // The label is searched by its text, so its place or name in the window does not matter.
        for (QLabel* label : dialog.findChildren<QLabel*>()) shown |= label->text() == Attributes(c.marked);
        EXPECT_TRUE(shown);
    }
}

TEST(CBitmapDlgTest, MarkingAnotherModelShowsItsPictureAndText) {
    CBitmapDlg dialog(1);
    auto* list = dialog.findChild<QListWidget*>();
    list->setCurrentRow(2);
    EXPECT_EQ(dialog.MarkedModel(), 3);
    EXPECT_EQ(dialog.findChild<PanelPictureWidget*>()->Model(), 3);
    EXPECT_EQ(dialog.findChild<PanelPictureWidget*>()->accessibleDescription(), "VQ-M1P/VQ-M1PV");
    bool shown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) shown |= label->text() == Attributes(3);
    EXPECT_TRUE(shown);
}

TEST(CBitmapDlgTest, ADoubleClickOnAModelChoosesIt) {
    test::ModalDriver driver;
    CBitmapDlg dialog(1);
    driver.Then([](QWidget* modal) {
        test::ExpectAccessible(modal);
        test::Screenshot(modal, "CBitmapDlg");
        auto* list = modal->findChild<QListWidget*>();
        // visualItemRect() gives viewport coordinates, so the clicks must go to the viewport and
        // not to the list itself. Row 3 is the fourth model, the one Choose() has to return.
        const QRect item = list->visualItemRect(list->item(3));
        // A user's double click: the first press, then the second one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    });
    EXPECT_EQ(dialog.Choose(), std::optional<int>(TVQPanelModel::kVQM2));
}

TEST(CBitmapDlgTest, CancelChoosesNothingOKTheMarkedModel) {
    test::ModalDriver driver;
    CBitmapDlg cancelled(2);
    driver.Then([](QWidget* modal) { EXPECT_TRUE(test::PressButton(modal, "Cancel")); });
    // Model 2 was marked from the start, yet Cancel must not hand it back.
    EXPECT_EQ(cancelled.Choose(), std::nullopt);
    CBitmapDlg chosen(2);
    driver.Then([](QWidget* modal) {
        // Row 4 is the fifth model; OK returns this mark and not the 2 given to the constructor.
        modal->findChild<QListWidget*>()->setCurrentRow(4);
        EXPECT_TRUE(test::PressButton(modal, "OK"));
    });
    EXPECT_EQ(chosen.Choose(), std::optional<int>(TVQPanelModel::kVQS1));
}

}  // namespace
}  // namespace vq
