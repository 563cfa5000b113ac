/*
 * Runs the real application and looks at it through its main window: project windows, start
 * screen, menus, status bar, message boxes and stored settings. A modal window blocks the call
 * that opens it, so a test queues its answer with driver_ before the step that raises the window.
 * What arrives later through the event loop is awaited with WaitFor before it is checked. Settings
 * are shared by the process through TVQSettings::Process(): a test writes them before Start to set
 * the scene and reads them back to see what the window stored.
 */
#include "app/CMainFrame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <fstream>

#include "MainWindowFixture.h"
#include "app/CChildFrame.h"
#include "app/CSplashWnd.h"
#include "app/TVQDocument.h"
#include "model/TVQProject.h"
#include "pictures/AppIcons.h"
#include "view/CVQTextView.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;

class CMainFrameTest : public MainWindowFixture {
protected:
    // Answers the next file window with a typed path, or cancels it for an empty one.
    void AnswerFile(const QString& title, const QString& path) {
        // The answer runs when the window is up, after AnswerFile has returned, so title and path
        // are captured by value.
        driver_.Then([title, path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // A failed assertion here leaves the lambda, not the test: the checks in the test body
            // still run.
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            EXPECT_EQ(dialog->windowTitle(), title);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The object name inside Qt's own file dialog. A native platform dialog has no such
            // child, and the assertion below would fail.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    // Gives the check mark of each checkable port entry by its caption. Captions keep the & of
    // their shortcut, so COM3 is found as "COM&3". The menu is refreshed first, so the marks
    // belong to the port stored now.
    std::map<QString, bool> PortChecks() {
        Frame().RefreshPortMenu();
        std::map<QString, bool> checks;
        for (QAction* action : Frame().PortMenu()->actions()) {
            if (action->isCheckable()) checks[action->text()] = action->isChecked();
        }
        return checks;
    }
};

TEST_F(CMainFrameTest, APlainStartAsksForANewProjectAndCancelLeavesTheStartScreen) {
    AnswerFile("Create Project", QString());
    Start(std::string(), true);
    // An empty queue says that the prompt was met; the events after it let the start finish before
    // the window is judged.
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ProcessEvents(20);
    EXPECT_TRUE(Frame().IsStartScreenShown());
    EXPECT_EQ(Frame().ChildCount(), 0);
    EXPECT_EQ(Frame().windowTitle(), "VQSeries Scribon Programming Software");
    Screenshot(&Frame(), "CMainFrame-start");
}

TEST_F(CMainFrameTest, ANewProjectIsSavedWhereTheUserChoseAtOnce) {
    const QString path = folder_.path() + "/line3";
    AnswerFile("Create Project", path);
    Start(std::string(), true);
    // A project window alone is not enough: the path name must be set too, or the checks below
    // could meet a project that has no file yet.
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1 && !Frame().ActiveChild()->Document().PathName().empty(); }));
    EXPECT_FALSE(Frame().IsStartScreenShown());
    // The name was typed without an extension; the file, the title and the recent list all carry
    // .vqx.
    EXPECT_TRUE(std::filesystem::exists((path + ".vqx").toStdString()));
    EXPECT_EQ(Frame().ActiveChild()->Title(), "line3.vqx");
    EXPECT_THAT(TVQSettings::Process().RecentFiles(), ElementsAre((path + ".vqx").toStdString()));
}

TEST_F(CMainFrameTest, AStartWithAProjectFileOpensItAndClosingItBringsTheStartScreenBack) {
    Start(Copy("multi-panel.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    EXPECT_TRUE(Frame().ActiveChild()->View().View().IsMultiPanel());
    EXPECT_TRUE(Frame().ActiveChild()->isMaximized());
    Screenshot(&Frame(), "CMainFrame-project");
    Frame().CloseProject();
    // The window goes through the event loop, so the start screen is awaited before the windows
    // are counted.
    ASSERT_TRUE(WaitFor([this] { return Frame().IsStartScreenShown(); }));
    EXPECT_EQ(Frame().ChildCount(), 0);
}

TEST_F(CMainFrameTest, AFileThatIsNoProjectShowsZ002OnceAndOpensNothing) {
    const std::string notes = (folder_.path() + "/notes.vqx").toStdString();
    std::ofstream(notes) << "shopping list\n";
    Start();
    // Queued first, because OpenFile does not return until the box is closed.
    driver_.PressInBox();
    EXPECT_FALSE(Frame().OpenFile(notes));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, "Error Z002: You are trying to read from an invalid file");
    EXPECT_EQ(driver_.Boxes()[0].title, "Error");
    EXPECT_EQ(Frame().ChildCount(), 0);
    EXPECT_TRUE(Frame().IsStartScreenShown());
}

// A plain start with the start-up picture: the "Create Project" prompt comes at once,
// over the picture; a key ends the picture without typing into the prompt, and the main
// window comes up behind the prompt, which stays.
TEST_F(CMainFrameTest, TheCreateProjectPromptComesAtOnceOverThePictureThatAKeyEnds) {
    // The test holds no pointer to the picture, so it is looked for among the top-level windows.
    // One that exists but is hidden counts as gone.
    const auto pictureShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<CSplashWnd*>(window) != nullptr && window->isVisible()) return true;
        }
        return false;
    };
    // Filled in while the prompt is open and checked after it has closed. The flags start false,
    // so an answer that stops early at an assertion fails the checks at the end.
    bool pictureUp = false;
    bool frameHidden = false;
    QString typed;
    bool pictureGone = false;
    bool frameShown = false;
    bool promptStays = false;
    driver_.Then([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(dialog->windowTitle(), "Create Project");
        pictureUp = pictureShown();
        frameHidden = !Frame().isVisible();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Emptied first, so that a space typed into the prompt by the next key would be the whole
        // text and could not hide behind a proposed name.
        name->clear();
        QTest::keyClick(name, Qt::Key_Space);
        ProcessEvents(20);
        typed = name->text();
        pictureGone = !pictureShown();
        frameShown = Frame().isVisible();
        promptStays = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        Screenshot(&Frame(), "CMainFrame-prompt-after-picture");
        dialog->reject();
    });
    CVQTextApp::Options options;
    options.installDir = VQ_STAGE_DIR;
    // One hour, 3,600,000 ms: the picture cannot run out during the test, so its end is the work
    // of the key.
    options.splashMilliseconds = 3600 * 1000;
    // Built here and not through Start(), because this test needs its own options for the picture.
    app_ = std::make_unique<CVQTextApp>(options);
    app_->Start();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_TRUE(pictureUp);
    EXPECT_TRUE(frameHidden);
    EXPECT_EQ(typed, "");
    EXPECT_TRUE(pictureGone);
    EXPECT_TRUE(frameShown);
    EXPECT_TRUE(promptStays);
    ProcessEvents(20);
    EXPECT_TRUE(Frame().IsStartScreenShown());
}

TEST_F(CMainFrameTest, ProjectWindowsCarryTheProjectIconAndTheStatusBarStaysReady) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    // A second project beside the first: the loop below sees two windows, and two closes are
    // needed to get back to the start screen.
    ASSERT_TRUE(Frame().OpenFile(Copy("multi-panel.vqx")));
    // QIcon has no comparison, so both icons are drawn at 16 pixels and compared as images.
    const QImage icon = AppIcons::Project().pixmap(16).toImage();
    for (CChildFrame* child : Frame().findChildren<CChildFrame*>())
        EXPECT_EQ(child->windowIcon().pixmap(16).toImage(), icon) << child->Title().toStdString();
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");
    // Closed from the File menu: the menu's item, hovered, says its (empty) status tip.
    for (QAction* action : Frame().menuBar()->actions().front()->menu()->actions()) {
        // Sends the status tip that hovering would send. An empty tip clears a plain status bar,
        // which must come back to "Ready".
        if (action->text() == "&Close") action->showStatusText(&Frame());
    }
    Frame().CloseProject();
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    ProcessEvents(20);
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");
    Frame().CloseProject();
    ASSERT_TRUE(WaitFor([this] { return Frame().IsStartScreenShown(); }));
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "Ready");
}

// As the command line says it: Z002, then the file and why it cannot be read.
TEST_F(CMainFrameTest, ARecentFileThatIsGoneGivesZ002WithTheReasonOnTheNextLine) {
    const std::string gone = (folder_.path() + "/gone.vqx").toStdString();
    // Stored before Start, so that the menus are made with this file as their one recent entry.
    TVQSettings::Process().SetRecentFiles({gone});
    Start();
    QAction* recent = nullptr;
    for (QAction* menu : Frame().menuBar()->actions()) {
        // An entry of the menu bar may have no menu of its own and would be a null pointer in the
        // loop below.
        if (menu->menu() == nullptr) continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->property("recent").toBool()) recent = action;
        }
    }
    ASSERT_NE(recent, nullptr);
    driver_.PressInBox();
    recent->trigger();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(
        driver_.Boxes()[0].text.toStdString(),
        "Error Z002: You are trying to read from an invalid file\n" + gone + ": No such file or directory");
    EXPECT_EQ(Frame().ChildCount(), 0);
    // The file that could not be read has also left the recent list.
    EXPECT_THAT(TVQSettings::Process().RecentFiles(), testing::IsEmpty());
}

TEST_F(CMainFrameTest, ThePortMenuMarksTheStoredPortOnly) {
    TVQSettings::Process().SetPort("COM3");
    Start();
    std::map<QString, bool> checks = PortChecks();
    EXPECT_TRUE(checks["COM&3"]);
    EXPECT_FALSE(checks["COM&1"]);
    EXPECT_FALSE(checks["Simulated panel (VQ-M1/VQ-M1V)"]);
    // With no port stored, no entry may keep a mark from the earlier refresh.
    TVQSettings::Process().SetPort("");
    for (const auto& [caption, checked] : PortChecks()) EXPECT_FALSE(checked) << caption.toStdString();
    Frame().ChoosePort("sim");
    EXPECT_EQ(TVQSettings::Process().Port(), "sim");
    EXPECT_TRUE(PortChecks()["Simulated panel (VQ-M1/VQ-M1V)"]);
}

TEST_F(CMainFrameTest, TheFirmwareCommandsFollowTheActiveProjectsSystemType) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    Frame().RefreshPanelMenu();
    std::map<QString, bool> enabled;
    for (QAction* action : Frame().PanelMenu()->actions()) enabled[action->text()] = action->isEnabled();
    EXPECT_TRUE(enabled["Upgrade &Firmware"]);
    EXPECT_FALSE(enabled["&Upgrade Mux Firmware"]);
    // The project opened last is the active one, so the refreshed menu now follows a multi-panel
    // project and the two firmware commands change places.
    EXPECT_TRUE(Frame().OpenFile(Copy("multi-panel.vqx")));
    Frame().RefreshPanelMenu();
    for (QAction* action : Frame().PanelMenu()->actions()) enabled[action->text()] = action->isEnabled();
    EXPECT_FALSE(enabled["Upgrade &Firmware"]);
    EXPECT_TRUE(enabled["&Upgrade Mux Firmware"]);
}

TEST_F(CMainFrameTest, TheMainWindowComesBackAsItWasLeft) {
    // Right and bottom lie just outside the window: 1040 - 40 and 730 - 30 give the 1000 x 700
    // checked below.
    TVQSettings::WindowPlacement normal;
    normal.left = 40;
    normal.top = 30;
    normal.right = 1040;
    normal.bottom = 730;
    TVQSettings::Process().SetWindow(normal);
    Start();
    EXPECT_FALSE(Frame().isMaximized());
    EXPECT_EQ(Frame().geometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(Frame().geometry().size(), QSize(1000, 700));
    // Partly off the desktop: the stored rectangle stays.
    Frame().move(-400, -300);
    ProcessEvents(20);
    Frame().close();
    const TVQSettings::WindowPlacement stored = TVQSettings::Process().Window();
    EXPECT_EQ(stored.left, 40);
    EXPECT_EQ(stored.top, 30);
    EXPECT_EQ(TVQSettings::Process().WorkingPath(), folder_.path().toStdString());

    TVQSettings::WindowPlacement maximized = normal;
    maximized.maximized = true;
    TVQSettings::Process().SetWindow(maximized);
    // The placement is applied at start, so the application is made anew to show the maximized
    // one.
    app_.reset();
    Start();
    EXPECT_TRUE(Frame().isMaximized());
}

// A project another program changes while it is open: the window asks whether to read it
// again, and Yes shows the file as it is now; a save over it afterwards asks nothing more.
TEST_F(CMainFrameTest, AProjectChangedByAnotherProgramIsReadAgainWhenTheUserWants) {
    const std::string path = Copy("single-m1.vqx");
    Start(path, true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    ASSERT_EQ(Frame().ActiveChild()->Document().Project()->FindPanel(1)->Model(), 1);

    // Queued before the file changes, because the question comes by itself from the event loop.
    driver_.PressInBox("&Yes");
    const std::string theirs = path + ".theirs";
    std::filesystem::copy_file(std::string(VQ_SOURCE_DIR "/examples/single-m2.vqx"), theirs);
    // The copy is made beside the project and renamed over it, so the project's path holds the old
    // file or the whole new one, not a half-written copy.
    std::filesystem::rename(theirs, path);
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text.toStdString(),
              path + " has been changed by another program.\n\nReload it?");
    // The window count alone would not tell the reloaded project from the old one. The model does:
    // 1 before, 4 in the file that replaced it. A window that is just closing is not accepted.
    ASSERT_TRUE(WaitFor([this] {
        CChildFrame* child = Frame().ActiveChild();
        return Frame().ChildCount() == 1 && child != nullptr && !child->IsClosing() &&
               child->Document().Project()->FindPanel(1)->Model() == 4;
    }));
    EXPECT_TRUE(Frame().ActiveChild()->Save());
    // Still the one box from the reload: the save takes the file as known.
    EXPECT_EQ(driver_.Boxes().size(), 1u) << "nothing more is asked";
}

}  // namespace
}  // namespace vq::test
