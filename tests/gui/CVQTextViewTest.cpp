#include "view/CVQTextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "ModalDriver.h"
#include "editors/ProjectViewFixture.h"
#include "view/CPanelPictureView.h"
#include "view/CPortStatic.h"

namespace vq::test {
namespace {

using ::testing::IsEmpty;

class CVQTextViewTest : public ProjectViewFixture {
protected:
    void Show(const std::string& path) {
        if (path.empty()) {
            document_.SetUntouched(true);
        } else {
            ASSERT_TRUE(document_.Open(path));
        }
        widget_ = std::make_unique<CVQTextView>(document_, TVQPlcCatalogue::Application(), TVQSettings::Process(),
                                                commands_, windows_, nullptr);
        ASSERT_TRUE(widget_->Initialize(path.empty() ? "Untitled" : path));
        widget_->resize(1000, 640);
        widget_->show();
        ProcessEvents();
    }
    std::unique_ptr<CVQTextView> widget_;
};

TEST_F(CVQTextViewTest, SwitchingToSingleAnsweredNoKeepsTheMultiPanelRadioButton) {
    Show(Example("multi-panel.vqx"));
    Screenshot(widget_.get(), "CVQTextView-multi");
    EXPECT_TRUE(widget_->MultiButton()->isChecked());
    host_.AnswerBox(IDNO);
    widget_->SingleButton()->click();
    EXPECT_TRUE(widget_->MultiButton()->isChecked());
    EXPECT_FALSE(widget_->SingleButton()->isChecked());
    EXPECT_TRUE(widget_->PortLabel(3)->isEnabled());
    EXPECT_EQ(widget_->Button("Wri&te to \nMultiplexer") != nullptr, true);
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

TEST_F(CVQTextViewTest, ARightClickOnALabelOtherThanTheSelectedOneOpensNoMenu) {
    Show(Example("multi-panel.vqx"));
    CPortStatic* selected = widget_->PortLabel(widget_->View().SelectedPort());
    CPortStatic* other = widget_->PortLabel(widget_->View().SelectedPort() == 1 ? 2 : 1);
    QSignalSpy menus(other, &CPortStatic::MenuRequested);
    QContextMenuEvent event(QContextMenuEvent::Mouse, other->rect().center(), other->mapToGlobal(other->rect().center()));
    QApplication::sendEvent(other, &event);
    EXPECT_EQ(menus.count(), 0);
    QSignalSpy selectedMenus(selected, &CPortStatic::MenuRequested);
    QTimer::singleShot(50, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QContextMenuEvent again(QContextMenuEvent::Mouse, selected->rect().center(),
                            selected->mapToGlobal(selected->rect().center()));
    QApplication::sendEvent(selected, &again);
    EXPECT_EQ(selectedMenus.count(), 1);
}

// The right click goes to another label; the keyboard stays where the selection is, so
// the Delete key that follows asks about the selected port, from the selected label.
TEST_F(CVQTextViewTest, ARightClickOnAnotherLabelLeavesTheKeyboardFocusWithTheSelectedPort) {
    Show(Example("multi-panel.vqx"));
    widget_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget_.get()));
    const TVQPortTable& ports = widget_->View().Project().PortTable();
    int withPanel = 0;
    int empty = 0;
    for (int port = 2; port <= 5; ++port) {
        if (ports.HasPanel(port) && withPanel == 0) withPanel = port;
        if (!ports.HasPanel(port) && empty == 0) empty = port;
    }
    ASSERT_NE(withPanel, 0);
    ASSERT_NE(empty, 0);
    QTest::mouseClick(widget_->PortLabel(withPanel), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), widget_->PortLabel(withPanel));
    for (const int other : {empty, 1}) {
        SCOPED_TRACE(other);
        QTest::mouseClick(widget_->PortLabel(other), Qt::RightButton);
        EXPECT_EQ(widget_->View().SelectedPort(), withPanel);
        EXPECT_EQ(QApplication::focusWidget(), widget_->PortLabel(withPanel));
    }
    host_.AnswerBox(IDNO);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_TRUE(ports.HasPanel(withPanel));
}

TEST_F(CVQTextViewTest, ClickingAnEmptyPortHidesTheEditorButtonsAndItsMenuOffersOnlyWhatNeedsNoPanel) {
    Show(Example("multi-panel.vqx"));
    QTest::mouseClick(widget_->PortLabel(3), Qt::LeftButton);
    EXPECT_EQ(widget_->View().SelectedPort(), 3);
    EXPECT_FALSE(widget_->Button("&Messages")->isVisible());
    EXPECT_FALSE(widget_->Button("      Panel PLC \nA&ddress Database ")->isEnabled());
    EXPECT_FALSE(document_.IsModified());
    std::unique_ptr<QMenu> menu = widget_->BuildPortMenu();
    std::map<QString, bool> enabled;
    for (QAction* action : menu->actions()) enabled[action->text()] = action->isEnabled();
    EXPECT_EQ(enabled, (std::map<QString, bool>{{"&Select Panel", true},
                                                 {"&Delete Panel", false},
                                                 {"&Import Configuration", true},
                                                 {"&Export Configuration", false},
                                                 {"In&formation", true},
                                                 {"Upgrade &Firmware", false}}));
    QTest::mouseClick(widget_->PortLabel(2), Qt::LeftButton);
    EXPECT_TRUE(widget_->Button("&Messages")->isVisible());
    EXPECT_TRUE(widget_->Picture()->SpotButton(CPanelPictureView::Spot::kDisplay)->isVisible());
}

TEST_F(CVQTextViewTest, ASinglePanelScreenDisablesThePortLabels) {
    Show(Example("single-m1.vqx"));
    Screenshot(widget_.get(), "CVQTextView-single");
    EXPECT_TRUE(widget_->SingleButton()->isChecked());
    for (int port = 1; port <= 5; ++port) EXPECT_FALSE(widget_->PortLabel(port)->isEnabled());
    EXPECT_TRUE(widget_->Button("Wri&te to \nPanel") != nullptr);
    EXPECT_FALSE(widget_->Button("&Annunciator")->isVisible());
}

}  // namespace
}  // namespace vq::test
