// What the main window makes for a command goes when the command is done: after many
// rounds of the same commands as many objects live as after the first.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGesture>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <vector>

#include "MainWindowFixture.h"
#include "app/CMainFrame.h"

namespace vq::test {
namespace {

class CMainFrameCyclesTest : public MainWindowFixture {
protected:
    // Every object of the process a window or the application owns; the pan gestures of
    // scrolled views stay a while after their view, as the gesture manager keeps them.
    static qsizetype LiveObjects() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qsizetype count = 0;
        for (QObject* object : qApp->findChildren<QObject*>()) count += qobject_cast<QGesture*>(object) == nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) count += 1 + window->findChildren<QObject*>().size();
        return count;
    }
    // Answers the next file window with a typed path, or cancels it for an empty one.
    void AnswerOpen(const QString& path) {
        driver_.Then([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    QMenu* Menu(const QString& title) {
        for (QAction* action : Frame().menuBar()->actions()) {
            if (action->text() == title) return action->menu();
        }
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
};

TEST_F(CMainFrameCyclesTest, OpeningClosingAndTheMenusLeaveNoObjectBehind) {
    const QString project = QString::fromStdString(Copy("single-m1.vqx"));
    Start();
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"Open... then Cancel",
         [&] {
             AnswerOpen(QString());
             Frame().OpenProject();
         }},
        {"Open... a project, then Close",
         [&] {
             AnswerOpen(project);
             Frame().OpenProject();
             ASSERT_EQ(Frame().ChildCount(), 1);
             Frame().CloseProject();
             ASSERT_TRUE(WaitFor([this] { return Frame().ChildCount() == 0 && Frame().IsStartScreenShown(); }));
         }},
        {"the File menu shown", [&] { emit Menu("&File")->aboutToShow(); }},
        {"the Panel menu shown", [&] { emit Menu("&Panel")->aboutToShow(); }},
        {"the Port menu shown", [&] { emit Menu("&Port")->aboutToShow(); }},
    };
    // The first round fills what lives as long as the program.
    for (const Step& step : steps) step.run();
    ProcessEvents(20);
    for (const Step& step : steps) {
        const qsizetype before = LiveObjects();
        for (int round = 0; round < 3; ++round) step.run();
        ProcessEvents(20);
        EXPECT_EQ(LiveObjects(), before) << step.name;
    }
    EXPECT_EQ(driver_.Pending(), 0u);
}

}  // namespace
}  // namespace vq::test
