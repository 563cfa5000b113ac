// The panel operations through the windows, on the built-in simulated panel: write, verify
// and read back a project as a user would, and the windows that stop a write before it
// starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

#include "MainWindowFixture.h"
#include "WindowChecks.h"
#include "app/CChildFrame.h"
#include "app/TVQDocument.h"
#include "app/TVQPreflightCheck.h"
#include "model/TVQProject.h"
#include "operations/CCommProgDlg.h"
#include "operations/CPanelNotConfDlg.h"
#include "operations/CPanelStatusDlg.h"
#include "platform/SerialOpenReason.h"
#include "platform/SerialPort.h"
#include "sim/SimProcess.h"
#include "tagmap/CLog.h"
#include "view/CVQTextView.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class OperationWindowsTest : public MainWindowFixture {
protected:
    CVQTextView& Screen() { return Frame().ActiveChild()->View(); }
    void Press(const QString& caption) {
        QPushButton* button = Screen().Button(caption);
        ASSERT_NE(button, nullptr) << caption.toStdString();
        button->click();
    }
    // The progress window opens: it offers the simulated panel first; Start.
    void StartInProgressWindow(const QString& title) {
        driver_.Then([this, title](QWidget* modal) {
            auto* progress = qobject_cast<CCommProgDlg*>(modal);
            ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
            EXPECT_EQ(progress->windowTitle(), title);
            EXPECT_TRUE(progress->PortList()->currentText().startsWith("Simulated "))
                << progress->PortList()->currentText().toStdString();
            if (++screenshots_ == 1) Screenshot(progress, "CCommProgDlg");
            progress->StartButton()->click();
        });
    }
    // Runs a command of the Panel menu.
    void PanelCommand(const QString& caption) {
        for (QAction* action : Frame().PanelMenu()->actions()) {
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no " << caption.toStdString() << " in the Panel menu";
    }
    // The port the Port menu checks, as it shows it when opened.
    QString CheckedPort() {
        Frame().RefreshPortMenu();
        for (QAction* action : Frame().PortMenu()->actions()) {
            if (action->isChecked()) return action->text();
        }
        return QString();
    }
    // The firmware revision the information window shows (empty when none opened).
    QString InformationRevision() {
        QString revision;
        driver_.Then([&revision](QWidget* modal) {
            auto* info = qobject_cast<CPanelStatusDlg*>(modal);
            ASSERT_NE(info, nullptr) << modal->metaObject()->className();
            revision = info->ValueOf("Firmware Revision:")->text();
            modal->close();
        });
        PanelCommand("&Information");
        EXPECT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
        return revision;
    }
    int screenshots_ = 0;
};

TEST_F(OperationWindowsTest, AProjectIsWrittenVerifiedAndReadBackThroughTheWindows) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));

    // The queue follows the order of the windows: the progress window first, then the success box,
    // closed with its default button.
    StartInProgressWindow("Writing to Panel");
    driver_.PressInBox();
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, "Project has been written to the panel successfully.");

    // A verify reads the panel (the read's own message), then says what it found.
    StartInProgressWindow("Reading from Panel");
    driver_.PressInBox();
    driver_.PressInBox();
    Press("&Verify");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    // Boxes() keeps growing through the test: one box from the write and two from the verify make
    // 3, so the verify's are at 1 and 2.
    ASSERT_EQ(driver_.Boxes().size(), 3u);
    EXPECT_EQ(driver_.Boxes()[1].text, "Project has been read from the panel successfully.");
    EXPECT_EQ(driver_.Boxes()[2].text, "Project file on PC is same as the \nproject loaded in the panel");

    // A read asks before it starts, so the confirmation is queued ahead of the progress window;
    // its two boxes bring the count from 3 to 5.
    driver_.PressInBox("OK");
    StartInProgressWindow("Reading from Panel");
    driver_.PressInBox();
    Press("&Read from\n Panel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 5u);
    EXPECT_EQ(driver_.Boxes()[3].text, "This operation will overwrite the current program.\nProceed?");
    EXPECT_EQ(driver_.Boxes()[4].text, "Project has been read from the panel successfully.");
    // The panel holds what the PC has: nothing is replaced.
    EXPECT_FALSE(Frame().ActiveChild()->Document().IsModified());
}

// The simulated panel becomes the system written to it: a multi-panel project goes into a
// simulated multiplexer, which the Port menu then names, and verifies as the same.
TEST_F(OperationWindowsTest, AMultiPanelProjectIsWrittenToTheSimulatedMultiplexer) {
    Start(Copy("multi-panel.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));

    StartInProgressWindow("Writing to Panel");
    driver_.PressInBox();
    Press("Wri&te to \nMultiplexer");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text,
              "Project has been written to the multiplexer and panel(s) successfully.");
    Frame().RefreshPortMenu();
    QStringList captions;
    for (QAction* action : Frame().PortMenu()->actions()) captions << action->text();
    EXPECT_TRUE(captions.contains("Simulated multiplexer")) << captions.join(", ").toStdString();

    StartInProgressWindow("Reading from Panel");
    driver_.PressInBox();
    driver_.PressInBox();
    Press("&Verify");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 3u);
    EXPECT_EQ(driver_.Boxes()[2].text, "Project file on PC is same as the \nproject loaded in the panel");
}

// A panel that holds nothing (a fresh one, a cleared one, one whose write was cancelled)
// reports no PLC driver: the verify says so beside the P007 it gets.
TEST_F(OperationWindowsTest, AVerifyOfAPanelWithoutAProjectSaysSo) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    StartInProgressWindow("Reading from Panel");
    driver_.PressInBox();
    driver_.Then([](QWidget* modal) {
        auto* progress = qobject_cast<CCommProgDlg*>(modal);
        ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
        progress->CancelButton()->click();
    });
    Press("&Verify");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(
        driver_.Boxes()[0].text,
        "ERROR On COM Port. Error P007: PLC dll for this PLC (Manufacturer ID : 0, Model ID : 0)\nnot "
        "found in this system\n\nThe device holds no project: it reports no PLC driver, as after a clear.");
}

// A port whose device is not there is explained as the command line explains it: the
// C003 text, then what is there instead, in the progress window's box and in the box of a
// short operation alike.
TEST_F(OperationWindowsTest, AMissingDeviceIsExplainedInTheProgressWindowAndInTheShortOperationsBox) {
    const std::string missing = (folder_.path() + "/no-such-tty").toStdString();
    TVQSettings::Process().SetPort(missing);
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    const QString reason =
        QString::fromStdString("Error C003: Error opening port\n" +
                               SerialOpenReason::NoSuchDevice(missing, SerialPort::ListDevices()));

    // The remembered port is offered first; after the error the window is ready again.
    driver_.Then([&missing](QWidget* modal) {
        auto* progress = qobject_cast<CCommProgDlg*>(modal);
        ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
        EXPECT_EQ(progress->PortList()->currentText().toStdString(), missing);
        progress->StartButton()->click();
    });
    driver_.PressInBox();
    bool readyAgain = false;
    driver_.Then([&readyAgain](QWidget* modal) {
        auto* progress = qobject_cast<CCommProgDlg*>(modal);
        ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
        readyAgain = progress->StartButton()->isEnabled() && progress->PortList()->isEnabled();
        progress->CancelButton()->click();
    });
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 1u);
    EXPECT_EQ(driver_.Boxes()[0].text, reason);
    EXPECT_TRUE(readyAgain);

    // The panel information runs behind a wait cursor and shows its own box.
    QAction* information = nullptr;
    for (QAction* action : Frame().PanelMenu()->actions()) {
        if (action->text() == "&Information") information = action;
    }
    ASSERT_NE(information, nullptr);
    driver_.PressInBox();
    information->trigger();
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 2u);
    EXPECT_EQ(driver_.Boxes()[1].text, reason);
}

// A project opened before the port changes: Information, Clear Memory and the progress
// window all take the port checked now, and the port chosen in the progress window becomes
// the checked one. A simulator on a pseudo-terminal tells itself from the built-in simulated
// panel by its firmware revision.
TEST_F(OperationWindowsTest, EveryOperationUsesThePortCheckedAtThatMoment) {
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    EXPECT_EQ(CheckedPort(), "Simulated panel (VQ-M1/VQ-M1V)");
    EXPECT_EQ(InformationRevision(), "B.3");

    test::SimProcess sim;
    const std::string log = (folder_.path() + "/pty-sim.log").toStdString();
    const std::string tty = sim.Start({"--model", "1", "--revision", "D.7"}, log);
    ASSERT_FALSE(tty.empty()) << test::ReadFile(log);
    Frame().ChoosePort(tty);
    EXPECT_EQ(CheckedPort().toStdString(), tty);

    EXPECT_EQ(InformationRevision(), "D.7");

    driver_.PressInBox("&Yes");
    driver_.PressInBox();
    PanelCommand("&Clear Memory");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    ASSERT_EQ(driver_.Boxes().size(), 2u);
    EXPECT_EQ(driver_.Boxes()[1].text, "Panel(s) memory cleared");
    EXPECT_THAT(test::ReadFile(log), HasSubstr("ClrMem"));

    // The progress window offers the checked port; the user picks the simulated panel there.
    QString offered;
    driver_.Then([&offered](QWidget* modal) {
        auto* progress = qobject_cast<CCommProgDlg*>(modal);
        ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
        offered = progress->PortList()->currentText();
        progress->PortList()->setCurrentIndex(progress->PortList()->findText("Simulated panel (VQ-M1/VQ-M1V)"));
        progress->StartButton()->click();
    });
    driver_.PressInBox();
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(offered.toStdString(), tty);
    ASSERT_EQ(driver_.Boxes().size(), 3u);
    EXPECT_EQ(driver_.Boxes()[2].text, "Project has been written to the panel successfully.");
    EXPECT_THAT(test::ReadFile(log), Not(HasSubstr("WriteMsg"))) << "the write went to the simulated panel";
    EXPECT_EQ(TVQSettings::Process().Port(), "sim");
    EXPECT_EQ(CheckedPort(), "Simulated panel (VQ-M1/VQ-M1V)");
    EXPECT_EQ(InformationRevision(), "B.3");
}

// Cancel while the messages go: the window closes, the panel is cleared, and the status bar
// says so. A slow simulator on a pseudo-terminal leaves time to press Cancel.
TEST_F(OperationWindowsTest, ACancelledWriteSaysInTheStatusBarThatThePanelWasCleared) {
    test::SimProcess sim;
    const std::string log = (folder_.path() + "/pty-sim.log").toStdString();
    const std::string tty = sim.Start({"--model", "1", "--delay-ms", "60"}, log);
    ASSERT_FALSE(tty.empty()) << test::ReadFile(log);
    TVQSettings::Process().SetPort(tty);
    Start(Copy("single-m1.vqx"), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    driver_.Then([this](QWidget* modal) {
        auto* progress = qobject_cast<CCommProgDlg*>(modal);
        ASSERT_NE(progress, nullptr) << modal->metaObject()->className();
        progress->StartButton()->click();
        ASSERT_TRUE(WaitFor([progress] { return progress->StepLabel(2)->isEnabled(); }, 20000));
        progress->CancelButton()->click();
    });
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor(
        [this] { return driver_.Pending() == 0 && QApplication::activeModalWidget() == nullptr; }, 20000));
    EXPECT_TRUE(driver_.Boxes().empty());
    EXPECT_EQ(Frame().statusBar()->currentMessage(), "The write was cancelled and the panel cleared.");
    // The memory cleared again once messages went (the seven system messages still follow).
    const std::string commands = test::ReadFile(log);
    EXPECT_NE(commands.find("ClrMem", commands.find("WriteMsg")), std::string::npos) << commands;
}

TEST_F(OperationWindowsTest, AWriteWithoutALocalMessageShowsTheIncompleteDataWindowAndSendsNothing) {
    const QString path = folder_.path() + "/empty";
    driver_.Then([path](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    Start(std::string(), true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    QString shown;
    driver_.Then([&shown](QWidget* modal) {
        shown = modal->windowTitle();
        modal->close();
    });
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(shown, "Incomplete Data");
    EXPECT_FALSE(std::filesystem::exists((folder_.path() + "/sim.store").toStdString()))
        << "no link was opened";
}

TEST_F(OperationWindowsTest, AWriteOfATextThePanelCannotHoldListsItAndSendsNothing) {
    const std::string path = Copy("single-m1.vqx");
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string alarm = "\r\nALARM: HIGH TEMP\r\n";
    ASSERT_NE(text.find(alarm), std::string::npos);
    text.replace(text.find(alarm), alarm.size(), "\r\nALARM: HIGH TEMP NOW!!\r\n");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Start(path, true);
    ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 1; }));
    QString title;
    bool said = false;
    QString details;
    driver_.Then([&](QWidget* modal) {
        title = modal->windowTitle();
        for (QLabel* label : modal->findChildren<QLabel*>())
            said |= label->text() == TVQPreflightCheck::kRefusedText;
        EXPECT_LE(modal->width(), 1024);
        EXPECT_LE(modal->height(), 768);
        ExpectAccessible(modal);
        Screenshot(modal, "CPanelNotConfDlg-refused");
        auto* dialog = qobject_cast<CPanelNotConfDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->DetailsButton()->click();
    });
    driver_.Then([&](QWidget* modal) {
        auto* log = qobject_cast<CLog*>(modal);
        ASSERT_NE(log, nullptr);
        details = log->Field()->toPlainText();
        Screenshot(log, "CPanelNotConfDlg-refused-details");
        EXPECT_TRUE(PressButton(log, "OK"));
    });
    Press("Wri&te to \nPanel");
    ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
    EXPECT_EQ(title, "Values the Panel Cannot Hold");
    EXPECT_TRUE(said);
    EXPECT_EQ(details, "Port 1, message 5: text has 22 characters, the panel holds 20\n");
    EXPECT_FALSE(std::filesystem::exists((folder_.path() + "/sim.store").toStdString()))
        << "no link was opened";
}

}  // namespace
}  // namespace vq::test

namespace vq::test {
namespace {

struct EditorCase {
    const char* project;
    const char* button;
    const char* title;
    // Compared with the meta object's class name, which includes the namespace.
    const char* windowClass;
};

TEST_F(OperationWindowsTest, EveryEditorButtonOpensItsWindowInTheProjectsVariant) {
    const EditorCase cases[] = {
        {"single-m1.vqx", "&Messages", "Message edit", "vq::CPLCMessageDlg"},
        {"single-m1.vqx", "&Buttons / LEDs", "Buttons / LEDs", "vq::CPLCLedDlg"},
        {"single-m1.vqx", "&Configure Panel System PLC Addresses", "Panel System PLC Address Setup",
         "vq::CPLCGeneralDlg"},
        {"single-m1.vqx", "      Panel PLC \nA&ddress Database ", "View PLC addresses",
         "vq::CViewAddressDlg"},
        {"single-m1p.vqx", "&Annunciator", "Annunciator Setup", "vq::CPLCAnnunciatorDlg"},
        {"single-s1.vqx", "&Messages", "VQ-S1 Configuration", "vq::CPLCSPConfigDlg"},
        {"thinkdo-tags.vqx", "&Messages", "Message edit", "vq::CTNDMessageDlg"},
        {"thinkdo-tags.vqx", "&Buttons / LEDs", "Buttons / LEDs", "vq::CTNDLedDlg"},
    };
    Copy("thinkdo-tags.map");
    Start();
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(std::string(c.project) + " " + c.button);
        ASSERT_TRUE(Frame().OpenFile(Copy(c.project)));
        QString title;
        QString windowClass;
        driver_.Then([&](QWidget* modal) {
            title = modal->windowTitle();
            windowClass = modal->metaObject()->className();
            modal->close();
        });
        Press(c.button);
        ASSERT_TRUE(WaitFor([this] { return driver_.Pending() == 0; }));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(windowClass, c.windowClass);
        EXPECT_FALSE(Frame().ActiveChild()->Document().IsModified()) << "closed without a change";
        Frame().CloseProject();
        ProcessEvents(10);
    }
}

}  // namespace
}  // namespace vq::test
