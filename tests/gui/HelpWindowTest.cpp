// The help as the user meets it: every window of the program has its page in the manual,
// F1 and the Help buttons open it in the help window (beside a modal window, which does not
// block it), the driver modules' help opens their own pages, and the window's contents and
// search lead through the pages.
#include "host/CHelpWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "WindowChecks.h"
#include "app/AppHelp.h"
#include "app/COtherDeviceDlg.h"
#include "app/HelpKey.h"
#include "app/TVQHelpBook.h"
#include "host/QtFormDialog.h"
#include "host/QtHost.h"
#include "platform/FormDialog.h"
#include "platform/TVQSettings.h"
#include "view/CVQTextView.h"

namespace vq {
namespace {

// The help windows open now, whoever owns them.
std::vector<CHelpWindow*> HelpWindows() {
    // Goes through the application's widgets rather than one parent's children, because a help
    // window may belong to a modal window. Hidden ones are left out: a closed window can still
    // exist as an object.
    std::vector<CHelpWindow*> windows;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* help = qobject_cast<CHelpWindow*>(widget); help != nullptr && help->isVisible())
            windows.push_back(help);
    }
    return windows;
}

// HelpWindows returns a list of its own, so closing a window does not disturb the loop. The events
// are processed afterwards so that work put off by the closing gets done before the next step.
void CloseHelpWindows() {
    for (CHelpWindow* window : HelpWindows()) window->close();
    test::ProcessEvents(10);
}

std::string ManualFolder() { return TVQHelpBook::FolderFor(AppHelp::File()); }

TEST(HelpPagesTest, EveryWindowOfTheProgramHasAPageOfItsOwnInTheManual) {
    const TVQHelpBook manual(ManualFolder());
    // Stops here if the manual is missing, since the page checks that follow would then fail one
    // by one for the same reason.
    ASSERT_TRUE(manual.IsInstalled()) << ManualFolder();
    std::set<std::string> pages;
    for (const AppHelp::Window& window : AppHelp::Windows()) {
        const std::string page = manual.PageForTopic(window.topic);
        EXPECT_NE(page, "") << window.className;
        // The contents page does not count: a window whose topic leads just there has no page that
        // describes it.
        EXPECT_NE(page, TVQHelpBook::kContentsPage) << window.className;
        pages.insert(page);
    }
    // Every window class of the program: each dialog, main window and child frame under
    // src/gui is in the table, or derives from one that is.
    std::set<std::string> known;
    for (const AppHelp::Window& window : AppHelp::Windows()) known.insert(window.className);
    // Matches a declaration at the start of a line: "class CFoo : public QDialog" gives CFoo and
    // QDialog. The multiline option lets ^ match after each line break and not just at the start
    // of the file. A declaration written in another form, such as indented or with "final", is not
    // seen by the scan.
    const QRegularExpression declaration(R"(^class (C\w+) : public (Q\w+|C\w+))",
                                         QRegularExpression::MultilineOption);
    std::map<std::string, std::string> bases;
    // The headers are read from the source tree while the test runs, so a new window class is
    // noticed without a change to this test.
    QDirIterator headers(VQ_SOURCE_DIR "/src/gui", {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        QFile file(headers.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        auto matches = declaration.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            bases[match.captured(1).toStdString()] = match.captured(2).toStdString();
        }
    }
    // Follows the bases upwards until a Qt window class is met. With CB derived from CA and CA
    // from QDialog, CB first gives CA, then CA gives QDialog, and the answer is true. A class
    // without a recorded base ends the walk with false. The count check comes before each
    // bases[name], which would otherwise add an entry for an unknown name.
    const auto isWindow = [&](std::string name) {
        for (; bases.count(name) != 0; name = bases[name]) {
            if (bases[name] == "QDialog" || bases[name] == "QMainWindow" || bases[name] == "QMdiSubWindow")
                return true;
        }
        return false;
    };
    const auto hasTopic = [&](std::string name) {
        // Looks at the class itself first and then at its bases, so a derived window is covered by
        // the entry of the window it derives from. It ends at the first name that has no recorded
        // base.
        for (;; name = bases[name]) {
            if (known.count(name) != 0) return true;
            if (bases.count(name) == 0) return false;
        }
    };
    int windows = 0;
    for (const auto& [name, base] : bases) {
        if (!isWindow(name)) continue;
        ++windows;
        EXPECT_TRUE(hasTopic(name)) << name << " has no page in the manual: add it to AppHelp::Windows";
    }
    // With a wrong folder or a pattern that matches nothing, the loop above would check nothing
    // and still pass.
    EXPECT_GT(windows, 0) << "the scan found the windows";
}

class HelpWindowTest : public ::testing::Test {
protected:
    // Installed on the application, so that the filter sees keys sent to widgets in any window.
    // The member is already constructed when this body runs, and Qt drops the filter when the
    // object is destroyed.
    HelpWindowTest() { QApplication::instance()->installEventFilter(&key); }
    // The body runs before the members are destroyed, so the help windows close while the host and
    // the key filter still exist.
    ~HelpWindowTest() override { CloseHelpWindows(); }

    // The one help window open; fails the test when there is none or more than one.
    CHelpWindow* TheHelpWindow() {
        // A function that returns a value cannot use ASSERT, so a missing window is reported here
        // and returned as null. The tests check the pointer before they use it.
        const std::vector<CHelpWindow*> windows = HelpWindows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows.front();
    }

    QtHost host;
    // Declared after host, and so destroyed before the host it refers to.
    ScopedHost scope{host};
    HelpKey key;
    test::ModalDriver driver;
};

TEST_F(HelpWindowTest, TheManualOpensAtAWindowsPageWithItsContentsAndTheSearchLeadsToPages) {
    AppHelp::Show(AppHelp::kMessageEditor);
    CHelpWindow* help = TheHelpWindow();
    ASSERT_NE(help, nullptr);
    test::ExpectAccessible(help);
    EXPECT_EQ(help->windowTitle(), "VQSeries Scribon Help");
    EXPECT_EQ(help->CurrentPage(), "message-editor.html");
    EXPECT_THAT(help->Browser()->toPlainText().toStdString(), ::testing::HasSubstr("F5"));
    // The contents: the contents page, then every page it lists.
    const TVQHelpBook manual(ManualFolder());
    // The one more is the contents page itself, which the list shows in addition to the pages the
    // manual lists.
    ASSERT_EQ(help->ContentsList()->count(), static_cast<int>(manual.Contents().size()) + 1);
    EXPECT_EQ(help->ContentsList()->currentItem()->text(), "The message editor");

    help->resize(1024, 740);
    test::ProcessEvents(20);
    test::Screenshot(help, "CHelpWindow-1024x768");

    // The search: every word, the best page first, and a chosen page shows the word.
    help->SearchField()->setText("dialout group");
    QTest::keyClick(help->SearchField(), Qt::Key_Return);
    // The search itself brings the tab with the results to the front.
    EXPECT_EQ(help->Tabs()->currentIndex(), 1);
    ASSERT_GE(help->Results()->count(), 1);
    EXPECT_EQ(help->Results()->item(0)->text(), "Ports and permissions");
    EXPECT_THAT(help->SearchStatus()->text().toStdString(), ::testing::EndsWith("found."));
    help->Results()->setCurrentRow(0);
    // Setting the current row does not emit itemClicked, so the signal a mouse click would cause
    // is emitted by hand.
    emit help->Results()->itemClicked(help->Results()->item(0));
    EXPECT_EQ(help->CurrentPage(), "ports.html");
    // The page opens with the first word of the search selected, not the whole phrase "dialout
    // group".
    EXPECT_EQ(help->Browser()->textCursor().selectedText(), "dialout");
    test::Screenshot(help, "CHelpWindow-search");

    help->SearchField()->setText("xylophone");
    QTest::keyClick(help->SearchField(), Qt::Key_Return);
    EXPECT_EQ(help->Results()->count(), 0);
    EXPECT_EQ(help->SearchStatus()->text(), "No page holds every word of \"xylophone\".");

    // A link, Back, and the contents page.
    help->Browser()->setSource(QUrl("troubleshooting.html#c009"));
    EXPECT_EQ(help->CurrentPage(), "troubleshooting.html");
    test::Screenshot(help, "CHelpWindow-troubleshooting");
    help->Browser()->backward();
    // Back leads to the page opened from the search result, so choosing a result is part of the
    // browser's history.
    EXPECT_EQ(help->CurrentPage(), "ports.html");
    AppHelp::Show(AppHelp::kContents);
    // Compares the pointers: a second call must reuse the open window and not replace it with a
    // new one.
    EXPECT_EQ(TheHelpWindow(), help) << "one help window, shown again";
    EXPECT_EQ(help->CurrentPage(), "index.html");
}

TEST_F(HelpWindowTest, ADriversHelpOpensItsOwnPagesAndAHelpFileThatIsNotThereSaysSo) {
    // The same topic number is used with two help files and must open the page of the file that
    // was named. The last case has a number without a page in that manual and falls back to its
    // contents page.
    const struct {
        const char* file;
        int topic;
        const char* page;
        const char* title;
    } cases[] = {
        {"Brisco.hlp", 0x30005, "address-format.html", "IDEC Computer Link driver help"},
        {"MerrowX.hlp", 0x30000, "settings.html", "Think & Do Modbus RTU driver help"},
        {"Danvik.hlp", 0x30005, "address-format.html", "Control Techniques (ANSI) Unidrive driver help"},
        {"Danvik.hlp", 0x7777, "index.html", "Control Techniques (ANSI) Unidrive driver help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ShowHelp(c.file, c.topic);
        // The window from the case before is still open, so this also checks that one window
        // changes from one manual to the next: with a second window the count would be wrong.
        CHelpWindow* help = TheHelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->CurrentPage(), c.page);
        EXPECT_EQ(help->windowTitle(), c.title);
        EXPECT_EQ(help->Book().Folder(), TVQHelpBook::FolderFor(HelpFilePath(c.file)));
        test::Screenshot(help, ("CHelpWindow-" + QFileInfo(c.file).completeBaseName() + "-" +
                                QFileInfo(c.page).completeBaseName())
                                   .toStdString());
    }
    // Closed first, so that the last check of this test can tell that the absent file opened no
    // window.
    CloseHelpWindows();
    // Queued before the call, because the message box holds ShowHelp until it has been answered.
    driver.PressInBox();
    ShowHelp("Nowhere.hlp", 1);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text.toStdString(),
              "No help is available: the help file " + HelpFilePath("Nowhere.hlp") + " is not installed.");
    EXPECT_TRUE(HelpWindows().empty());
}

TEST_F(HelpWindowTest, F1InAModalWindowOpensItsPageBesideItAndAModulesFormItsModulesPage) {
    // A window of the program, then a box over it: both give the window's page.
    COtherDeviceDlg dialog(TVQSerialPortList(std::vector<TVQSerialPortList::Entry>(), {}), "sim");
    // Prepared before exec(), which does not return until the dialog closes; the steps run while
    // the dialog is open.
    driver.Then([&](QWidget* modal) {
        // The key goes to a field inside the dialog, and the page of the window around it is
        // expected.
        QTest::keyClick(dialog.PathField(), Qt::Key_F1);
        CHelpWindow* help = TheHelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->CurrentPage(), "other-device.html");
        EXPECT_EQ(help->parentWidget(), modal) << "a modal window does not block its own help";
        // Closed before the second half, so that the window found after the next F1 is one that
        // this key opened.
        help->close();
        test::ProcessEvents(10);
        QMessageBox box(QMessageBox::Information, "Other device", "text", QMessageBox::Ok, &dialog);
        // show() and not exec(), so that these steps go on while the box is up. The box's parent
        // is the dialog, whose page is expected for it.
        box.show();
        QTest::keyClick(&box, Qt::Key_F1);
        ASSERT_NE(TheHelpWindow(), nullptr);
        EXPECT_EQ(TheHelpWindow()->CurrentPage(), "other-device.html");
        box.close();
        // Ends dialog.exec(); without it the test would wait in the dialog.
        EXPECT_TRUE(test::PressButton(modal, "Cancel"));
    });
    dialog.exec();

    // A driver module's settings window: F1 and Help both open the module's page.
    FormDialog form;
    form.title = "IDEC Computer Link Attributes";
    // The 1 is the control's number, by which the steps below find its widget in the window.
    form.AddNumber(1, "Default Station Number", 0, 0, 31);
    form.helpFile = "Brisco.hlp";
    form.helpTopic = 0x30000;
    driver.Then([&](QWidget* modal) {
        // The window opened over the message box is still there and would be counted with the next
        // one.
        CloseHelpWindows();
        QTest::keyClick(qobject_cast<QtFormDialog*>(modal)->ControlWidget(1), Qt::Key_F1);
        ASSERT_NE(TheHelpWindow(), nullptr);
        EXPECT_EQ(TheHelpWindow()->CurrentPage(), "settings.html");
        EXPECT_EQ(TheHelpWindow()->windowTitle(), "IDEC Computer Link driver help");
        // Closed again, so that the Help button has to open the window itself and cannot pass on
        // what F1 left open.
        TheHelpWindow()->close();
        test::ProcessEvents(10);
        EXPECT_TRUE(test::PressButton(modal, "Help"));
        ASSERT_NE(TheHelpWindow(), nullptr);
        EXPECT_EQ(TheHelpWindow()->CurrentPage(), "settings.html");
        EXPECT_TRUE(test::PressButton(modal, "Cancel"));
    });
    // Cancel pressed in the steps above is what makes RunForm return this value.
    EXPECT_EQ(host.RunForm(form), IDCANCEL);
}

class MainWindowHelpTest : public test::MainWindowFixture {
protected:
    // Runs before the base fixture is taken down, so no help window stays open for the next test.
    ~MainWindowHelpTest() override { CloseHelpWindows(); }
    // Reports a wrong number of windows and returns null if there is none. As each step closes the
    // windows it opened, the page read through it belongs to the latest action.
    CHelpWindow* OnlyHelpWindow() {
        const std::vector<CHelpWindow*> windows = HelpWindows();
        EXPECT_EQ(windows.size(), 1u);
        return windows.empty() ? nullptr : windows.front();
    }
};

TEST_F(MainWindowHelpTest, F1TheHelpButtonAndHelpTopicsOpenThePagesOfTheMainWindow) {
    Start();
    // F1 depends on what the main window is showing, so the start screen has to be up for this
    // first page.
    ASSERT_TRUE(Frame().IsStartScreenShown());
    QTest::keyClick(&Frame(), Qt::Key_F1);
    ASSERT_NE(OnlyHelpWindow(), nullptr);
    EXPECT_EQ(OnlyHelpWindow()->CurrentPage(), "start-screen.html");
    CloseHelpWindows();

    ASSERT_TRUE(Frame().OpenFile(Copy("single-m1.vqx")));
    // Lets the main window finish putting up the view before it is searched for.
    test::ProcessEvents(20);
    CVQTextView* view = Frame().findChild<CVQTextView*>();
    ASSERT_NE(view, nullptr);
    // Sent to the view and not to the frame: with a project open, the page about the configuration
    // screen is expected.
    QTest::keyClick(view, Qt::Key_F1);
    ASSERT_NE(OnlyHelpWindow(), nullptr);
    EXPECT_EQ(OnlyHelpWindow()->CurrentPage(), "configuration-screen.html");
    CloseHelpWindows();

    // The button in the view has to lead to the same page as F1 there.
    EXPECT_TRUE(test::PressButton(view, "Help"));
    ASSERT_NE(OnlyHelpWindow(), nullptr);
    EXPECT_EQ(OnlyHelpWindow()->CurrentPage(), "configuration-screen.html");
    CloseHelpWindows();

    QAction* topics = nullptr;
    // Found by its menu text, ampersand included, so a changed caption ends the test at the check
    // below the loop.
    for (QAction* action : Frame().findChildren<QAction*>()) {
        if (action->text() == "&Help Topics") topics = action;
    }
    ASSERT_NE(topics, nullptr);
    // A shortcut on this action would compete for the key, and it opens the contents page instead
    // of the page of the window in front.
    EXPECT_TRUE(topics->shortcut().isEmpty()) << "F1 is the help of the window in front";
    topics->trigger();
    ASSERT_NE(OnlyHelpWindow(), nullptr);
    EXPECT_EQ(OnlyHelpWindow()->CurrentPage(), "index.html");
}

}  // namespace
}  // namespace vq
