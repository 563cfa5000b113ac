/*
 * Paints a fixed explanatory drawing that scales with the widget. Coordinates are design units on
 * a 520 by 150 canvas, and paintEvent() sets one transform that maps them to the widget before the
 * PLC, the panel and the arrow between them are drawn. The helpers here don't restore the
 * painter's state, so code added to them must set its own pen, brush and font.
 */
#include "CMsgGeneralDlgPicture.h"

#include <QPainter>
#include <QPainterPath>

#include "pictures/PictureParts.h"

namespace vq {

namespace {

// Design units.
constexpr qreal kWidth = 520;
// The panel housing reaches furthest, to x 190 + 320 = 510 and y 16 + 118 = 134, which leaves a
// margin inside the canvas.
constexpr qreal kHeight = 150;
constexpr int kColumns = 20;

const QColor kInk(0x22, 0x26, 0x2c);
const QColor kStep(0x1f, 0x6f, 0xb8);

QFont Font(qreal size, bool bold) {
    QFont font(QString::fromLatin1(PictureParts::kCaptionFamily));
    // Pixels, not points: the painter's transform then scales the text together with the shapes.
    // The cast cuts off a fraction.
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

// A numbered step: a blue disc with its number.
void Step(QPainter& painter, QPointF centre, int number) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kStep);
    painter.drawEllipse(centre, 10, 10);
    painter.setPen(Qt::white);
    painter.setFont(Font(13, true));
    painter.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter, QString::number(number));
}

void Arrow(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(QPen(kStep, 2));
    painter.drawLine(from, to);
    QPainterPath head;
    // The head points right whatever the slope of the line, its base 9 units left of the tip, so
    // it suits arrows that run left to right.
    head.moveTo(to);
    head.lineTo(to.x() - 9, to.y() - 5);
    head.lineTo(to.x() - 9, to.y() + 5);
    head.closeSubpath();
    painter.fillPath(head, kStep);
}

// The PLC with the register of line 1 holding 4.
void Plc(QPainter& painter) {
    const QRectF body(10, 30, 130, 90);
    painter.setPen(QPen(QColor(0x7d, 0x85, 0x90), 1));
    painter.setBrush(QColor(0xe9, 0xec, 0xf1));
    painter.drawRoundedRect(body, 6, 6);
    painter.setPen(kInk);
    painter.setFont(Font(13, true));
    painter.drawText(QRectF(body.left(), body.top() + 4, body.width(), 18), Qt::AlignCenter, QStringLiteral("PLC"));
    painter.setFont(Font(10, false));
    painter.drawText(QRectF(body.left(), body.top() + 26, body.width(), 14), Qt::AlignCenter,
                     QStringLiteral("Line 1 PLC address"));
    const QRectF word(body.left() + 35, body.top() + 44, 60, 28);
    painter.setPen(QPen(QColor(0x5c, 0x64, 0x70), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(word, 3, 3);
    painter.setPen(kInk);
    painter.setFont(Font(16, true));
    painter.drawText(word, Qt::AlignCenter, QStringLiteral("4"));
    Step(painter, QPointF(body.left() + 16, body.top() + 58), 1);
}

// The panel: two lines of twenty characters, PLC message 4 on line 1, and the lit light.
void Panel(QPainter& painter) {
    const QRectF housing(190, 16, 320, 118);
    PictureParts::Housing(painter, housing, 10);
    const QRectF glass = PictureParts::DisplayWindow(painter, QRectF(204, 30, 226, 58), PictureParts::Glass::kGreenLcd);
    // Both strings must hold kColumns characters, because the loop below indexes columns 0 to 19;
    // the padding gets the blank cells painted too.
    const QString lines[2] = {QStringLiteral("Message 4           "), QString(kColumns, ' ')};
    // The cells divide the rectangle DisplayWindow() returns, not the one passed in: a glass 200
    // wide gives cells 10 wide.
    const qreal cellWidth = glass.width() / kColumns;
    const qreal cellHeight = glass.height() / 2;
    for (int line = 0; line < 2; ++line) {
        for (int column = 0; column < kColumns; ++column) {
            PictureParts::Cell(painter,
                               QRectF(glass.left() + column * cellWidth, glass.top() + line * cellHeight, cellWidth,
                                      cellHeight),
                               lines[line][column], PictureParts::Glass::kGreenLcd);
        }
    }
    Step(painter, QPointF(222, 108), 2);
    PictureParts::Caption(painter, QRectF(238, 100, 200, 16), QStringLiteral("line 1 shows PLC message 4"), 11,
                          false, Qt::AlignLeft | Qt::AlignVCenter);
    Step(painter, QPointF(450, 44), 3);
    PictureParts::Lamp(painter, QPointF(482, 44), 8, QColor(0xff, 0x4a, 0x3a), true);
    PictureParts::Caption(painter, QRectF(436, 60, 74, 30), QStringLiteral("PLC Message\nLight"), 10, false,
                          Qt::AlignCenter);
}

}  // namespace

CMsgGeneralDlgPicture::CMsgGeneralDlgPicture(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("How a line register works"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize CMsgGeneralDlgPicture::sizeHint() const { return {static_cast<int>(kWidth), static_cast<int>(kHeight)}; }

QSize CMsgGeneralDlgPicture::minimumSizeHint() const { return sizeHint(); }

void CMsgGeneralDlgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(PictureParts::Fit(rect(), QSizeF(kWidth, kHeight)));
    Plc(painter);
    Panel(painter);
    // Drawn last, because the tip at x 200 lies inside the housing, which starts at 190 and would
    // cover it. The arrow leaves at y 88, the middle of the register box (74 + 14).
    Arrow(painter, QPointF(142, 88), QPointF(200, 47));
}

}  // namespace vq
