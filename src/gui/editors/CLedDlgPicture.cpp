/*
 * Paints a fixed explanatory drawing: a strip of five LED and key pairs, and below it two rows of
 * bit cells, one per PLC word. paintEvent first sets a transform that fits the design area to the
 * widget's rectangle, so the drawing helpers work purely in 600 x 300 design units and keep no
 * state. The captions are literals; nothing is read from a project.
 */
#include "CLedDlgPicture.h"

#include <QPainter>

#include "pictures/PictureParts.h"

namespace vq {

namespace {

// Design units.
constexpr qreal kWidth = 600;
constexpr qreal kHeight = 300;
constexpr int kCount = 5;

const QColor kInk(0x22, 0x26, 0x2c);
const QColor kFaint(0x5c, 0x64, 0x70);

void Text(QPainter& painter, const QRectF& rect, const QString& text, qreal size, bool bold, int alignment,
          const QColor& colour = kInk) {
    QFont font(QString::fromLatin1(PictureParts::kCaptionFamily));
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, alignment, text);
}

// The panel's strip: LED n above key n.
void Keys(QPainter& painter) {
    PictureParts::Housing(painter, QRectF(40, 8, 520, 96), 10);
    for (int n = 1; n <= kCount; ++n) {
        // Columns are 100 units apart: key 1 starts at 70 and key 5 at 470, ending at 530, which
        // keeps all five inside the housing (40 to 560).
        const qreal x = 70 + (n - 1) * 100;
        PictureParts::Caption(painter, QRectF(x - 10, 14, 80, 14), QStringLiteral("LED%1").arg(n), 11, false,
                              Qt::AlignCenter);
        PictureParts::Lamp(painter, QPointF(x + 30, 38), 7, QColor(0x3c, 0xd0, 0x52), false);
        PictureParts::Key(painter, QRectF(x, 54, 60, 32), QStringLiteral("F%1").arg(n), 12);
        PictureParts::Caption(painter, QRectF(x - 10, 88, 80, 14), QStringLiteral("KEY%1").arg(n), 11, false,
                              Qt::AlignCenter);
    }
}

// One word: its name, then bits 0-4 and bits 10-14 (decimal 8-12) with their names.
void Word(QPainter& painter, qreal top, const QString& name, const QString& low, const QString& high,
          const QString& highCaption) {
    Text(painter, QRectF(0, top, kWidth, 16), name, 14, true, Qt::AlignLeft | Qt::AlignVCenter);
    Text(painter, QRectF(330, top, 270, 16), highCaption, 12, false, Qt::AlignLeft | Qt::AlignVCenter, kFaint);
    const qreal cells = top + 34;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < kCount; ++i) {
            // The halves start at 0 and 330. The fifth cell ends at 4 * 54 + 50 = 266 in the low
            // half and at 596 in the high one, just inside the width of 600.
            const qreal x = (half == 0 ? 0 : 330) + i * 54;
            // The number shown is octal: i = 4 in the high half gives BIT 14, which is captioned
            // B12 under the cell.
            const int bit = half == 0 ? i : 10 + i;
            Text(painter, QRectF(x, top + 18, 50, 14), QStringLiteral("BIT %1").arg(bit), 11, false,
                 Qt::AlignCenter, kFaint);
            const QRectF cell(x, cells, 50, 24);
            painter.setPen(QPen(QColor(0x8a, 0x92, 0x9c), 1));
            painter.setBrush(half == 0 ? QColor(0xea, 0xf3, 0xe6) : QColor(0xf6, 0xee, 0xdc));
            painter.drawRoundedRect(cell, 4, 4);
            Text(painter, cell, (half == 0 ? low : high).arg(i + 1), 12, true, Qt::AlignCenter);
            if (half == 1) {
                Text(painter, QRectF(x, cells + 26, 50, 14), QString::asprintf("B%02d", 8 + i), 11, false,
                     Qt::AlignCenter, kFaint);
            }
        }
    }
}

}  // namespace

CLedDlgPicture::CLedDlgPicture(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Keys, LEDs and their PLC bits"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize CLedDlgPicture::sizeHint() const { return {static_cast<int>(kWidth), static_cast<int>(kHeight)}; }

QSize CLedDlgPicture::minimumSizeHint() const { return sizeHint(); }

void CLedDlgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(PictureParts::Fit(rect(), QSizeF(kWidth, kHeight)));
    Keys(painter);
    // A word takes 74 units from its top: the cells start 34 below it and the decimal names end at
    // 34 + 26 + 14. So the first word ends at 190, before the second starts at 206, and that one
    // ends at 280.
    Word(painter, 116, QStringLiteral("LED (Bit Read) PLC Word"), QStringLiteral("LED %1"), QStringLiteral("REL %1"),
         QStringLiteral("PLC Button Release Bits:"));
    Word(painter, 206, QStringLiteral("Buttons (Bit Write) PLC Word"), QStringLiteral("F%1"),
         QStringLiteral("ACK %1"), QStringLiteral("Panel acknowledge of PLC release bits"));
}

}  // namespace vq
