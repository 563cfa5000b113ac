// Answers the modal windows a test opens: each queued action runs on the window that is
// modal next (a message box, a dialog, a file window), from the event loop that window
// runs, so the test drives it as a user would.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vq::test {

class ModalDriver {
public:
    using Action = std::function<void(QWidget* modal)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The next modal window that opens gets this action.
    void Then(Action action);
    // The next modal window is a message box: record it and press the button with this
    // text ("&Yes" / "OK" ...; empty: the default button).
    void PressInBox(const QString& buttonText = QString());
    // Actions still waiting for a window.
    std::size_t Pending() const { return actions_.size(); }

    struct SeenBox {
        QString title;
        QString text;
    };
    const std::vector<SeenBox>& Boxes() const { return boxes_; }

private:
    void Poll();

    QTimer timer_;
    std::deque<Action> actions_;
    QPointer<QWidget> handled_;
    std::vector<SeenBox> boxes_;
};

// Presses the button whose text (without "&") is text, in any widget.
bool PressButton(QWidget* window, const QString& text);
// Saves a picture of the widget as NAME.png in the build's screenshot folder.
void Screenshot(QWidget* widget, const std::string& name);
// Lets queued events run for a while.
void ProcessEvents(int ms = 0);

}  // namespace vq::test
