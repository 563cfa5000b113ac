/*
 * Polls for the active modal window and hands it the oldest queued action, so a test can queue its
 * answers first and then make the call that opens the windows. Actions leave the queue in the
 * order they were added. The free functions help the actions and the tests press buttons, save
 * pictures and let events run.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <memory>

namespace vq::test {

namespace {

// Works on its own copy, so "&Yes" and "Yes" both compare as "Yes" and the button keeps its
// mnemonic.
QString Plain(QString text) { return text.remove('&'); }

}  // namespace

ModalDriver::ModalDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalDriver::~ModalDriver() { timer_.stop(); }

void ModalDriver::Then(Action action) { actions_.push_back(std::move(action)); }

void ModalDriver::PressInBox(const QString& buttonText) {
    Then([this, buttonText](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box, got " << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\"";
            modal->close();
            return;
        }
        boxes_.push_back({box->windowTitle(), box->text()});
        if (buttonText.isEmpty()) {
            box->defaultButton()->click();
            return;
        }
        if (!PressButton(box, buttonText)) {
            ADD_FAILURE() << "no button " << buttonText.toStdString() << " in box " << box->text().toStdString();
            box->close();
        }
    });
}

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == handled_ || actions_.empty() || !modal->isVisible()) return;
    // A window that stays modal gets no second action at the next poll. Once another window has
    // been handled it counts as new again: a dialog, its message box, then the dialog take three
    // actions.
    handled_ = modal;
    auto action = std::make_shared<Action>(std::move(actions_.front()));
    // Taken off before it runs, so Pending() can be 0 while the last action is still to come.
    actions_.pop_front();
    // Run from the event loop, not from the timer: an action that opens a nested modal
    // window must not stop the polling.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, modal, [action, target] {
        if (target) (*action)(target);
    });
}

bool PressButton(QWidget* window, const QString& text) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (Plain(button->text()) == Plain(text) && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

void Screenshot(QWidget* widget, const std::string& name) {
    const QString folder = QStringLiteral(VQ_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    widget->grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

void ProcessEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    // The body runs before the time is checked, so 0 ms still gives one pass.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside an event loop windows closed with delete-on-close would live on.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < ms);
}

}  // namespace vq::test
