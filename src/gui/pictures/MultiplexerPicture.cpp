/*
 * Draws the multiplexer from fixed coordinates in a 440 by 176 design space, which a transform
 * scales into the rectangle the caller gives. DesignSize returns that same space as a size, for
 * callers that want the natural proportions. Paint saves the painter first and restores it last,
 * so its transform, pen and hints do not leak to the caller.
 */
#include "MultiplexerPicture.h"

#include <QPainter>
#include <QString>

#include "PictureParts.h"

namespace vq {

namespace {

constexpr qreal kWidth = 440;
constexpr qreal kHeight = 176;
constexpr QSizeF kSocket(44, 34);
constexpr qreal kSocketTop = 72;

void PaintSocket(QPainter& painter, qreal left, const QString& caption) {
    PictureParts::Socket(painter, QRectF(QPointF(left, kSocketTop), kSocket));
    // The caption box reaches 14 units past the socket on each side and is 72 wide, so the boxes
    // of neighbouring ports, 60 apart, overlap by 12. Captions stay apart only while their centred
    // text is narrower than 60.
    PictureParts::Caption(painter,
                          QRectF(left - 14, kSocketTop + kSocket.height() + 6, kSocket.width() + 28, 16),
                          caption, 11, true, Qt::AlignCenter);
}

}  // namespace

QSize MultiplexerPicture::DesignSize() { return QSizeF(kWidth, kHeight).toSize(); }

void MultiplexerPicture::Paint(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(PictureParts::Fit(rect, QSizeF(kWidth, kHeight)), true);
    PictureParts::Housing(painter, QRectF(4, 4, kWidth - 8, kHeight - 10), 12);
    PictureParts::Caption(painter, QRectF(24, 14, 220, 22), QStringLiteral("Multiplexer"), 16, true,
                          Qt::AlignLeft | Qt::AlignVCenter);
    PictureParts::Caption(painter, QRectF(24, 34, 260, 16), QStringLiteral("VQSeries Scribon"), 11, false,
                          Qt::AlignLeft | Qt::AlignVCenter, QColor(0x8d, 0x96, 0xa3));
    // Status lamps: power and communication.
    const QColor green(0x4c, 0xd0, 0x5a);
    const QColor amber(0xf2, 0xa5, 0x2e);
    PictureParts::Lamp(painter, QPointF(352, 26), 5, green, true);
    PictureParts::Lamp(painter, QPointF(396, 26), 5, amber, true);
    PictureParts::Caption(painter, QRectF(332, 34, 40, 14), QStringLiteral("PWR"), 9, false, Qt::AlignCenter);
    PictureParts::Caption(painter, QRectF(376, 34, 40, 14), QStringLiteral("COM"), 9, false, Qt::AlignCenter);
    // The PLC socket, a divider, then the five panel ports.
    PaintSocket(painter, 30, QStringLiteral("PLC"));
    painter.setPen(QPen(QColor(0x5a, 0x61, 0x6b), 1));
    painter.drawLine(QPointF(96, kSocketTop - 8), QPointF(96, kSocketTop + kSocket.height() + 22));
    const qreal firstPort = 116;
    const qreal pitch = 60;
    for (int port = 1; port <= kPortCount; ++port) {
        // Ports start at 116, 176, 236, 296 and 356, so the fifth socket ends at 400, inside the
        // 440 wide drawing; a sixth at this pitch would reach 460.
        PaintSocket(painter, firstPort + (port - 1) * pitch, QStringLiteral("Port %1").arg(port));
    }
    painter.restore();
}

}  // namespace vq
