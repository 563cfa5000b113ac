// The windows against the screen they are used on: the configuration screen fits a
// 1024x768 screen and scrolls when its window is smaller; Tile and Cascade leave the main
// window as it is; the Window menu lists the projects and the keyboard goes through them;
// the main title names the active project. The offscreen screen cannot be set to
// 1024x768, so the main window is measured against it: its least size with the frame a
// window manager adds, and its content at the largest size such a screen leaves it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "view/CPortStatic.h"
#include "view/CVQTextView.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;

// What a window manager's frame takes (borders, a title bar) and the screen it fits.
const QSize kFrame(8, 34);
const QSize kSmallScreen(1024, 768);

class ScreenFitTest : public MainWindowFixture {
protected:
    // The main window at a size of its own (not maximized), its project windows as they are.
    void Place(const QSize& size) {
        Frame().showNormal();
        Frame().resize(size);
        ProcessEvents(30);
    }
    QMdiArea* Area() { return Frame().findChild<QMdiArea*>(); }
    QMenu* WindowMenu() {
        for (QMenu* menu : Frame().menuBar()->findChildren<QMenu*>()) {
            if (menu->title() == "&Window") return menu;
        }
        ADD_FAILURE() << "no Window menu";
        return nullptr;
    }
    static QScrollArea* Scroller(CChildFrame* child) { return child->findChild<QScrollArea*>(); }
    static bool Scrolls(CChildFrame* child) {
        QScrollArea* scroll = Scroller(child);
        return scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
    }
    // The screen has at least the room it needs: nothing is squeezed or overlaps.
    static void ExpectWhole(CChildFrame* child) {
        CVQTextView& view = child->View();
        EXPECT_GE(view.width(), view.minimumSizeHint().width()) << child->Title().toStdString();
        EXPECT_GE(view.height(), view.minimumSizeHint().height()) << child->Title().toStdString();
    }
    // "&2 boiler.vqx" and whether it is checked, for every project the Window menu lists.
    std::vector<std::pair<QString, bool>> WindowList() {
        QMenu* menu = WindowMenu();
        emit menu->aboutToShow();
        std::vector<std::pair<QString, bool>> list;
        for (QAction* action : menu->actions()) {
            if (action->property("project").isValid()) list.emplace_back(action->text(), action->isChecked());
        }
        return list;
    }
    void OpenFour() {
        Start(Copy("single-m1.vqx"), true);
        ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
        for (const char* example : {"multi-panel.vqx", "single-m2.vqx", "single-s1.vqx"})
            ASSERT_TRUE(Frame().OpenFile(Copy(example)));
        ProcessEvents(30);
    }
    static std::string Title(QWidget* window) { return window->windowTitle().toStdString(); }
};

TEST_F(ScreenFitTest, TheConfigurationScreenFitsA1024By768ScreenWithItsFrameAndScrollsWhenSmaller) {
    for (const char* example : {"single-m1.vqx", "multi-panel.vqx"}) {
        SCOPED_TRACE(example);
        app_.reset();
        Start(Copy(example), true);
        ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
        CChildFrame* child = Frame().ActiveChild();
        const QSize least = Frame().minimumSizeHint().expandedTo(Frame().minimumSize()) + kFrame;
        EXPECT_LE(least.width(), kSmallScreen.width());
        EXPECT_LE(least.height(), kSmallScreen.height());

        // The largest the small screen leaves: all of the screen in sight, nothing to scroll.
        Place(kSmallScreen - kFrame);
        EXPECT_EQ(Frame().size(), kSmallScreen - kFrame);
        EXPECT_TRUE(child->isMaximized());
        EXPECT_FALSE(Scrolls(child)) << child->View().minimumSizeHint().width() << "x"
                                     << child->View().minimumSizeHint().height() << " in "
                                     << Scroller(child)->viewport()->width() << "x"
                                     << Scroller(child)->viewport()->height();
        ExpectWhole(child);
        const QRect shown = child->View().visibleRegion().boundingRect();
        for (QAbstractButton* control : {static_cast<QAbstractButton*>(child->View().PortLabel(5)),
                                         static_cast<QAbstractButton*>(child->View().Button("&Messages")),
                                         static_cast<QAbstractButton*>(child->View().Button("&Help"))}) {
            const QRect at(control->mapTo(&child->View(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(shown.contains(at)) << control->text().toStdString();
        }

        // Smaller: the window takes the size it is given and the screen scrolls.
        Place(QSize(720, 520));
        EXPECT_EQ(Frame().size(), QSize(720, 520));
        EXPECT_TRUE(Scroller(child)->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(Scroller(child)->verticalScrollBar()->isVisible());
        ExpectWhole(child);
    }
}

// At the first start the main window has the small default placement: a project grows
// it as far as the desktop has room, never past it.
TEST_F(ScreenFitTest, AProjectGrowsASmallMainWindowWithinTheDesktop) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    ProcessEvents(30);
    const QRect desktop = Frame().screen()->availableGeometry();
    EXPECT_GT(Frame().width(), 600);
    EXPECT_TRUE(desktop.contains(Frame().frameGeometry()));
    CChildFrame* child = Frame().ActiveChild();
    const bool roomForAll = desktop.width() >= child->View().minimumSizeHint().width() + 40 &&
                            desktop.height() >= child->View().minimumSizeHint().height() + 120;
    EXPECT_EQ(Scrolls(child), !roomForAll);
    ExpectWhole(child);
}

TEST_F(ScreenFitTest, TileAndCascadeLeaveTheMainWindowsSizeAndAProjectWindowScrollsWhatItCannotShow) {
    OpenFour();
    const QSize screen(1280 - kFrame.width(), 1024 - kFrame.height());
    Place(screen);
    QMdiArea* area = Area();
    const QList<QAction*> actions = WindowMenu()->actions();
    const auto command = [&](const QString& caption) {
        for (QAction* action : actions) {
            if (action->text() == caption) action->trigger();
        }
        ProcessEvents(30);
    };

    command("&Tile");
    EXPECT_EQ(Frame().size(), screen);
    Screenshot(&Frame(), "CMainFrame-tile");
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* child = static_cast<CChildFrame*>(window);
        EXPECT_FALSE(child->isMaximized()) << child->Title().toStdString();
        EXPECT_TRUE(area->viewport()->rect().contains(child->geometry())) << child->Title().toStdString();
        EXPECT_TRUE(Scrolls(child)) << "a quarter of the screen: " << child->Title().toStdString();
        ExpectWhole(child);
    }

    command("&Cascade");
    EXPECT_EQ(Frame().size(), screen);
    const QRect inSight = area->viewport()->rect();
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* child = static_cast<CChildFrame*>(window);
        // A window reaching past the area is reached by the area's scroll bars.
        if (child->geometry().right() > inSight.right()) {
            EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << child->Title().toStdString();
        }
        if (child->geometry().bottom() > inSight.bottom()) {
            EXPECT_TRUE(area->verticalScrollBar()->isVisible()) << child->Title().toStdString();
        }
        ExpectWhole(child);
    }
    command("&Tile");
    EXPECT_EQ(Frame().size(), screen);
}

TEST_F(ScreenFitTest, TheWindowMenuListsTheProjectsAndTheKeysGoThroughThemWithTheirNameInTheTitle) {
    OpenFour();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    EXPECT_THAT(WindowList(), ElementsAre(std::pair(QString("&1 single-m1.vqx"), false),
                                          std::pair(QString("&2 multi-panel.vqx"), false),
                                          std::pair(QString("&3 single-m2.vqx"), false),
                                          std::pair(QString("&4 single-s1.vqx"), true)));
    EXPECT_EQ(Title(&Frame()), "VQSeries Scribon Programming Software - [single-s1.vqx]");

    // Ctrl+F6 and Ctrl+Tab go to the next window, with Shift to the previous one.
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused != nullptr ? focused : &Frame(), key, modifiers);
        ProcessEvents(20);
        return Frame().ActiveChild()->Title().toStdString();
    };
    EXPECT_EQ(press(Qt::Key_F6, Qt::ControlModifier), "single-m1.vqx");
    EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), "multi-panel.vqx");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), "single-m1.vqx");
    EXPECT_EQ(press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier), "single-s1.vqx");
    EXPECT_EQ(Title(&Frame()), "VQSeries Scribon Programming Software - [single-s1.vqx]");

    // Chosen from the list; restored and maximized again, the title keeps the name.
    for (QAction* action : WindowMenu()->actions()) {
        if (action->text() == "&3 single-m2.vqx") action->trigger();
    }
    ProcessEvents(20);
    EXPECT_EQ(Frame().ActiveChild()->Title(), "single-m2.vqx");
    EXPECT_EQ(WindowList()[2].second, true);
    Frame().ActiveChild()->showNormal();
    ProcessEvents(20);
    EXPECT_EQ(Title(&Frame()), "VQSeries Scribon Programming Software - [single-m2.vqx]");
    Frame().ActiveChild()->showMaximized();
    ProcessEvents(20);
    EXPECT_EQ(Title(&Frame()), "VQSeries Scribon Programming Software - [single-m2.vqx]");

    for (int i = 0; i < 4; ++i) {
        Frame().CloseProject();
        ProcessEvents(20);
    }
    ASSERT_TRUE(WaitFor([this] { return Frame().IsStartScreenShown(); }));
    EXPECT_THAT(WindowList(), ElementsAre());
    EXPECT_EQ(Title(&Frame()), "VQSeries Scribon Programming Software");
}

}  // namespace
}  // namespace vq::test
