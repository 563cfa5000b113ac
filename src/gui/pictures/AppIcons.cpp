/*
 * Draws two icons at run time with QPainter, so no image files are needed. Each one is laid out on
 * a 64-unit square and painted once for every pixel size in kSizes, so outlines and small parts
 * are computed for that size and not scaled from one bitmap. Draw runs a paint function over those
 * sizes and collects the pixmaps in one QIcon, and both paint functions share PaintPanel for the
 * device itself. The public calls keep the finished icon in a function-local static, so the
 * drawing happens on the first call.
 */
#include "AppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace vq {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};

// The panel in a 64-unit square: housing, display glass with two text lines, five keys.
void PaintPanel(QPainter& painter, const QRectF& body) {
    // Horizontal sizes count in 56ths of the body's width: the program icon at 64 pixels gives
    // unit = 1, the smaller panel on the project sheet 48 / 56, about 0.86. The glass takes 42% of
    // the body's height and the keys hang from its bottom edge, so a body of other proportions
    // changes the gap between them.
    const qreal unit = body.width() / 56.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x32, 0x3a));
    painter.drawRoundedRect(body, 5 * unit, 5 * unit);
    const QRectF glass(body.left() + 6 * unit, body.top() + 6 * unit, body.width() - 12 * unit,
                       body.height() * 0.42);
    painter.setBrush(QColor(0xa8, 0xcf, 0x5a));
    painter.drawRoundedRect(glass, 1.5 * unit, 1.5 * unit);
    painter.setBrush(QColor(0x3c, 0x55, 0x1e));
    for (int line = 0; line < 2; ++line) {
        const qreal y = glass.top() + glass.height() * (0.25 + 0.38 * line);
        painter.drawRect(
            QRectF(glass.left() + 3 * unit, y, glass.width() * (line == 0 ? 0.72 : 0.5), 3 * unit));
    }
    // Five keys and four gaps of 2.5 fill the width between margins of 6: (56 - 12 - 10) / 5 = 6.8
    // units each, so the last key ends at 50, again 6 from the edge.
    const qreal keyWidth = (body.width() - 12 * unit - 4 * 2.5 * unit) / 5;
    for (int key = 0; key < 5; ++key) {
        const QRectF cap(body.left() + 6 * unit + key * (keyWidth + 2.5 * unit), body.bottom() - 13 * unit,
                         keyWidth, 7 * unit);
        painter.setBrush(QColor(0xd9, 0xdc, 0xe1));
        painter.drawRoundedRect(cap, 1.2 * unit, 1.2 * unit);
        painter.setBrush(QColor(0xe0, 0x3c, 0x31));
        painter.drawEllipse(QPointF(cap.center().x(), cap.top() - 2.5 * unit), 1.2 * unit, 1.2 * unit);
    }
}

void PaintProgram(QPainter& painter, int size) {
    const qreal s = size / 64.0;
    PaintPanel(painter, QRectF(4 * s, 10 * s, 56 * s, 44 * s));
}

void PaintProject(QPainter& painter, int size) {
    const qreal s = size / 64.0;
    // The sheet with its folded corner.
    QPainterPath sheet;
    sheet.moveTo(8 * s, 2 * s);
    sheet.lineTo(44 * s, 2 * s);
    sheet.lineTo(58 * s, 16 * s);
    sheet.lineTo(58 * s, 62 * s);
    sheet.lineTo(8 * s, 62 * s);
    sheet.closeSubpath();
    // At least one pixel wide: at size 16, 1.5 * s would be 0.375 and the outline would fade under
    // antialiasing.
    painter.setPen(QPen(QColor(0x7a, 0x80, 0x8a), std::max(1.0, 1.5 * s)));
    painter.setBrush(QColor(0xfa, 0xfb, 0xfc));
    painter.drawPath(sheet);
    // The path is left open: the fill closes it along the diagonal, which the sheet's outline has
    // already stroked.
    QPainterPath fold;
    fold.moveTo(44 * s, 2 * s);
    fold.lineTo(44 * s, 16 * s);
    fold.lineTo(58 * s, 16 * s);
    painter.setBrush(QColor(0xdd, 0xe1, 0xe6));
    painter.drawPath(fold);
    // Painted last, over the sheet, and starting at 4 where the sheet starts at 8, so the panel
    // juts out on the left. PaintPanel drops the pen set above.
    PaintPanel(painter, QRectF(4 * s, 26 * s, 48 * s, 34 * s));
}

QIcon Draw(void (*paint)(QPainter&, int)) {
    QIcon icon;
    for (const int size : kSizes) {
        QPixmap pixmap(size, size);
        // A new QPixmap has undefined contents, so it is cleared before anything is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, size);
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon AppIcons::Program() {
    // QPixmap needs a running QGuiApplication, so the first call must come after it has been
    // created.
    static const QIcon icon = Draw(PaintProgram);
    return icon;
}

QIcon AppIcons::Project() {
    static const QIcon icon = Draw(PaintProject);
    return icon;
}

}  // namespace vq
