#include "CSplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "model/TVQPanelModel.h"
#include "pictures/PanelPicture.h"
#include "pictures/PictureParts.h"

namespace vq {

namespace {

constexpr QSize kSize(560, 320);

bool EndsSplash(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

}  // namespace

CSplashWnd::CSplashWnd(std::chrono::milliseconds showTime)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("VQSeries Scribon"));
    setAccessibleName(windowTitle());
    setFixedSize(kSize);
    timer_.setSingleShot(true);
    timer_.setInterval(showTime);
    connect(&timer_, &QTimer::timeout, this, &CSplashWnd::End);
}

CSplashWnd::~CSplashWnd() {
    if (watching_) qApp->removeEventFilter(this);
}

void CSplashWnd::Start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    // The picture takes the keyboard while nothing else is up, so that a key ends it (a
    // window manager gives a splash window no focus of its own).
    raise();
    activateWindow();
    grabKeyboard();
    grabbing_ = true;
    qApp->installEventFilter(this);
    watching_ = true;
    timer_.start();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    // A prompt over the picture takes the keys: the picture sees them on their way there.
    if (watched == this && event->type() == QEvent::WindowBlocked) ReleaseKeyboard();
    if (!watching_ || !EndsSplash(event->type())) return QWidget::eventFilter(watched, event);
    End();
    // The key meant for the picture types nothing into the prompt beside it; a click
    // still reaches its window.
    return event->type() == QEvent::KeyPress;
}

void CSplashWnd::End() {
    if (gone_) return;
    gone_ = true;
    timer_.stop();
    if (watching_) qApp->removeEventFilter(this);
    watching_ = false;
    ReleaseKeyboard();
    hide();
    emit Gone();
}

void CSplashWnd::ReleaseKeyboard() {
    if (!grabbing_) return;
    grabbing_ = false;
    releaseKeyboard();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x1d, 0x2b, 0x3a));
    background.setColorAt(1, QColor(0x0f, 0x17, 0x20));
    painter.fillRect(rect(), background);
    painter.setPen(QPen(QColor(0x3d, 0x55, 0x6e), 2));
    // The pen is 2 wide and centred on its line, so a 1 pixel inset keeps the whole border inside
    // the window.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    PictureParts::Caption(painter, QRectF(36, 34, width() - 72, 48), QStringLiteral("VQSeries Scribon"), 38,
                          true, Qt::AlignLeft | Qt::AlignVCenter, QColor(0xf2, 0xf4, 0xf7));
    PictureParts::Caption(painter, QRectF(38, 84, width() - 72, 24), QStringLiteral("Programming Software"),
                          17, false, Qt::AlignLeft | Qt::AlignVCenter, QColor(0x9f, 0xb8, 0xcf));
    PanelPicture::Paint(painter, QRect(150, 128, 380, 168), TVQPanelModel::kVQM2);
}

}  // namespace vq
