// The start-up picture: a borderless window in the middle of the screen with the
// product's name and a panel, drawn by the program. It goes after its time, or at once
// when the user presses a key or any mouse button anywhere in the application (a mouse
// press still reaches its window, the key is the picture's); Gone() then tells the caller
// to show the main window.
#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>

namespace vq {

class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kShowTime{4000};

    explicit CSplashWnd(std::chrono::milliseconds showTime = kShowTime);
    ~CSplashWnd() override;

    // Shows the picture centred on the screen and starts watching the application.
    void Start();
    bool IsGone() const { return gone_; }

signals:
    void Gone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void End();
    void ReleaseKeyboard();

    QTimer timer_;
    bool watching_ = false;
    bool gone_ = false;
    bool grabbing_ = false;
};

}  // namespace vq
