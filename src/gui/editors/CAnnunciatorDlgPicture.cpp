/*
 * Paints the annunciator table as a grid, one row per lamp and one column per bit pattern, from
 * colours and texts that TVQAnnunciatorEditing supplies. The same cell constants drive sizeHint
 * and paintEvent, so the requested size follows the painting. Nothing is cached: each paint asks
 * for the colours and labels again.
 */
#include "CAnnunciatorDlgPicture.h"

#include <QPainter>

#include "editors/TVQAnnunciatorEditing.h"
#include "pictures/PictureParts.h"

namespace vq {

namespace {

using Editing = TVQAnnunciatorEditing;

constexpr int kNameWidth = 70;
constexpr int kCellWidth = 104;
constexpr int kCellHeight = 72;
constexpr int kGap = 6;

QColor LampColour(Editing::Colour colour) {
    switch (colour) {
        case Editing::Colour::kRed:
            return {0xd8, 0x3a, 0x2e};
        case Editing::Colour::kGreen:
            return {0x2f, 0xa4, 0x4f};
        case Editing::Colour::kAmber:
            return {0xf2, 0xa2, 0x1d};
        case Editing::Colour::kOff:
            break;
    }
    // Off shares this near-white with any value outside the enumeration.
    return {0xf6, 0xf6, 0xf2};
}

// The cell's own background: the lamp colour, much lighter.
QColor CellColour(Editing::Colour colour) {
    const QColor lamp = LampColour(colour);
    // Keeps the hue, quarters the saturation and sets a high brightness: the red lamp's saturation
    // of 201 becomes 50. Off is made plain white directly.
    return colour == Editing::Colour::kOff ? QColor(0xff, 0xff, 0xff)
                                           : QColor::fromHsv(lamp.hue(), lamp.saturation() / 4, 250);
}

}  // namespace

CAnnunciatorDlgPicture::CAnnunciatorDlgPicture(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Annunciator lamp states"));
}

QSize CAnnunciatorDlgPicture::sizeHint() const {
    // With four patterns and three lamps this is 70 + 4 * (104 + 6) = 510 by 3 * (72 + 6) = 234
    // pixels, a gap after the last column and row included.
    return {kNameWidth + Editing::kPatterns * (kCellWidth + kGap),
            Editing::kLamps * (kCellHeight + kGap)};
}

void CAnnunciatorDlgPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    const QColor ink = palette().color(QPalette::WindowText);
    for (int lamp = 0; lamp < Editing::kLamps; ++lamp) {
        const int top = lamp * (kCellHeight + kGap);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRect(0, top, kNameWidth - kGap, kCellHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(Editing::LampName(lamp)));
        font.setBold(false);
        painter.setFont(font);
        for (int pattern = 0; pattern < Editing::kPatterns; ++pattern) {
            const Editing::Colour colour = Editing::PatternColour(pattern);
            const QRectF cell(kNameWidth + pattern * (kCellWidth + kGap), top, kCellWidth, kCellHeight);
            painter.setPen(QPen(QColor(0xa8, 0xad, 0xb4), 1));
            painter.setBrush(CellColour(colour));
            // Moved in by half a pixel so that the one-pixel antialiased outline falls on whole
            // pixels instead of blurring over two.
            painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            // The first line of the label is empty: the lamp stands there.
            PictureParts::Lamp(painter, QPointF(cell.center().x(), cell.top() + 16), 9, LampColour(colour),
                               colour != Editing::Colour::kOff);
            painter.setPen(QColor(0x20, 0x24, 0x2a));
            // mid(1) drops the label's leading line break, since aligning to the bottom already
            // leaves the room for the lamp.
            painter.drawText(cell.adjusted(4, 2, -4, -6), Qt::AlignHCenter | Qt::AlignBottom,
                             QString::fromStdString(Editing::CellText(lamp, pattern)).mid(1));
        }
    }
}

}  // namespace vq
