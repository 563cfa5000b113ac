/*
 * Shows a borderless picture until the timer runs out or the user presses something, then reports
 * once through Gone. Start shows the window, installs an application-wide event filter and starts
 * the timer; both the timer and the filter lead to End, which undoes all of it. The watching_ and
 * gone_ flags keep the filter removal and the signal from happening twice.
 */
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
    setAttribute(Qt::WA_ShowWithoutActivating);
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
        // Subtracting the window's own centre gives its top left corner: on a 1920 by 1080 area
        // the centres are (959, 539) and (279, 159), so the window goes to (680, 380).
        move(area.center() - rect().center());
    }
    show();
    qApp->installEventFilter(this);
    watching_ = true;
    timer_.start();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watching_ && EndsSplash(event->type())) End();
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::End() {
    // The flag is set before Gone is emitted, so a second trigger returns here and the signal goes
    // out once.
    if (gone_) return;
    gone_ = true;
    timer_.stop();
    if (watching_) qApp->removeEventFilter(this);
    watching_ = false;
    hide();
    emit Gone();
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
