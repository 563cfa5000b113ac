/*
 * Checks how the start picture appears and ends, either when its time runs out or at a key or
 * mouse press anywhere in the application. The spy on Gone is attached before Start(), and its
 * count shows that the end is signalled once.
 */
#include "app/CSplashWnd.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ModalDriver.h"

namespace vq {
namespace {

using namespace std::chrono_literals;

TEST(CSplashWndTest, IsABorderlessPictureInTheMiddleOfTheScreenThatGoesAfterItsTime) {
    CSplashWnd splash(60ms);
    QSignalSpy gone(&splash, &CSplashWnd::Gone);
    splash.Start();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    test::Screenshot(&splash, "CSplashWnd");
    EXPECT_EQ(gone.count(), 0);
    EXPECT_TRUE(gone.wait(2000));
    EXPECT_TRUE(splash.IsGone());
    EXPECT_FALSE(splash.isVisible());
    // Waiting on after the end would reveal a second Gone signal.
    test::ProcessEvents(100);
    EXPECT_EQ(gone.count(), 1);
}

// A key ends it without typing into the window beside it (the prompt at start); a click
// still does what it does there.
TEST(CSplashWndTest, AKeyOrAMouseButtonAnywhereInTheApplicationEndsItAtOnceOnlyTheClickReachesItsWindow) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "key" : "mouse button");
        QWidget other;
        auto* field = new QLineEdit(&other);
        other.show();
        test::ProcessEvents();
        // An hour rules out the timer, so only the press can end the picture.
        CSplashWnd splash(1h);
        QSignalSpy gone(&splash, &CSplashWnd::Gone);
        splash.Start();
        if (key) {
            QTest::keyClick(field, Qt::Key_A);
        } else {
            QTest::mouseClick(field, Qt::RightButton);
        }
        // The count is read without waiting, because the press itself must end it.
        EXPECT_EQ(gone.count(), 1);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(field->text(), "");
        // Later presses are the application's own.
        QTest::keyClick(field, Qt::Key_B);
        EXPECT_EQ(gone.count(), 1);
        EXPECT_EQ(field->text(), "b");
    }
}

}  // namespace
}  // namespace vq
