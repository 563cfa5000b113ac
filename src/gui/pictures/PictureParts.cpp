/*
 * Draws the shared pieces of the product pictures with QPainter calls. Fit gives the transform
 * that a drawing puts on its painter first, so that each part can then use design units for its
 * rectangles, line widths and font sizes. The parts keep no state: what they paint depends on
 * their arguments alone, and each puts the painter's pen, brush and font back with save and
 * restore. DisplayWindow hands back the glass area in which the character cells can be laid out.
 * Within a part the order of calls is the stacking order, from shadow or frame up to text.
 */
#include "PictureParts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace vq {

namespace {

struct GlassColours {
    QColor top;
    QColor bottom;
    QColor cell;
    QColor text;
};

// Any glass other than amber gets the green colours, so a new Glass value would look like the LCD
// until it has a branch here.
GlassColours ColoursOf(PictureParts::Glass glass) {
    if (glass == PictureParts::Glass::kAmber) {
        return {QColor(0x1c, 0x13, 0x07), QColor(0x0f, 0x0a, 0x04), QColor(0x2a, 0x1d, 0x0b),
                QColor(0xff, 0xb2, 0x38)};
    }
    return {QColor(0xb4, 0xd6, 0x6c), QColor(0x95, 0xbb, 0x4e), QColor(0x9d, 0xc2, 0x55),
            QColor(0x1f, 0x33, 0x10)};
}

// The size is in the painter's units, so the scaling transform enlarges text along with the
// shapes. It is rounded to whole pixels and held at 1 or more because Qt rejects a pixel size of
// zero: a cell 20 high asks for 20 * 0.74 = 14.8 and gets 15.
QFont FontOf(const char* family, qreal pixelSize, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    // The hint steers Qt's substitute when the family is not installed. QLatin1String compares the
    // characters, whereas comparing the two pointers would depend on where the literals are
    // stored.
    font.setStyleHint(QLatin1String(family) == QLatin1String(PictureParts::kDisplayFamily)
                          ? QFont::Monospace
                          : QFont::SansSerif);
    return font;
}

// A segment as a flat hexagon from a to b, t thick.
QPolygonF Segment(QPointF a, QPointF b, qreal t) {
    // The tips lie on a and b and the shoulders half a thickness further in. From (0,0) to (10,0)
    // with t = 2, h is 1 and the upper edge runs from (1,-1) to (9,-1). A segment shorter than t
    // would have its shoulders cross.
    const qreal h = t / 2;
    // Only level and upright segments are handled: whatever is not level is built as upright. a
    // must be the left or upper end, since the shoulders are added to a and taken from b.
    if (std::abs(a.y() - b.y()) < 1e-6) {
        return QPolygonF({a,
                          {a.x() + h, a.y() - h},
                          {b.x() - h, b.y() - h},
                          b,
                          {b.x() - h, b.y() + h},
                          {a.x() + h, a.y() + h}});
    }
    return QPolygonF({a,
                      {a.x() + h, a.y() + h},
                      {b.x() + h, b.y() - h},
                      b,
                      {b.x() - h, b.y() - h},
                      {a.x() - h, a.y() + h}});
}

// A raised body: its shadow below it, a face lighter at the top, an outline.
struct Raised {
    QColor top;
    QColor bottom;
    QPen outline;
    qreal drop;
    int shadowAlpha;
};

// Leaves its own pen and brush on the painter, so Housing and Key call it between save and
// restore. The shadow goes first because the face, drawn at the unshifted position, must cover all
// of it but the strip of height drop at the bottom.
void PaintRaised(QPainter& painter, const QRectF& rect, qreal radius, const Raised& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, look.shadowAlpha));
    painter.drawRoundedRect(rect.translated(0, look.drop), radius, radius);
    QLinearGradient face(rect.topLeft(), rect.bottomLeft());
    face.setColorAt(0, look.top);
    face.setColorAt(1, look.bottom);
    painter.setBrush(face);
    painter.setPen(look.outline);
    painter.drawRoundedRect(rect, radius, radius);
}

// Segments a b c d e f g lit per digit.
constexpr std::array<unsigned, 10> kDigitSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

// The smaller of the two ratios wins, so the drawing never overflows rect. A 200 x 100 design in a
// 400 x 300 rect has ratios 2 and 3, is scaled by 2 and moves down by (300 - 200) / 2 = 50.
QTransform PictureParts::Fit(const QRect& rect, const QSizeF& design) {
    QTransform transform;
    // An empty design would divide by zero below; the identity transform is returned instead.
    if (design.isEmpty() || rect.isEmpty()) return transform;
    const qreal scale = std::min(rect.width() / design.width(), rect.height() / design.height());
    // QTransform applies the call made last to a point first, so points are scaled and then moved.
    // The offsets can therefore be in rect's own units; with the calls swapped they would be
    // scaled too.
    transform.translate(rect.left() + (rect.width() - design.width() * scale) / 2,
                        rect.top() + (rect.height() - design.height() * scale) / 2);
    transform.scale(scale, scale);
    return transform;
}

void PictureParts::Housing(QPainter& painter, const QRectF& rect, qreal radius) {
    painter.save();
    PaintRaised(
        painter, rect, radius,
        {QColor(0x3a, 0x3f, 0x48), QColor(0x23, 0x26, 0x2c), QPen(QColor(0x12, 0x14, 0x18), 1.5), 3, 50});
    // The highlight stops one radius short of either side, which keeps it off the rounded corners.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.2));
    painter.drawLine(QPointF(rect.left() + radius, rect.top() + 1.8),
                     QPointF(rect.right() - radius, rect.top() + 1.8));
    painter.restore();
}

QRectF PictureParts::DisplayWindow(QPainter& painter, const QRectF& rect, Glass glass) {
    const GlassColours colours = ColoursOf(glass);
    painter.save();
    painter.setPen(QPen(QColor(0x0a, 0x0b, 0x0d), 1));
    painter.setBrush(QColor(0x11, 0x13, 0x16));
    painter.drawRoundedRect(rect, 4, 4);
    // The frame takes 6 units on every side, so a 100 x 40 window leaves 88 x 28 of glass. rect
    // must be larger than 12 both ways for any glass to remain.
    const QRectF inner = rect.adjusted(6, 6, -6, -6);
    QLinearGradient light(inner.topLeft(), inner.bottomLeft());
    light.setColorAt(0, colours.top);
    light.setColorAt(1, colours.bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawRoundedRect(inner, 2, 2);
    painter.restore();
    return inner;
}

void PictureParts::Cell(QPainter& painter, const QRectF& cell, QChar character, Glass glass) {
    const GlassColours colours = ColoursOf(glass);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.cell);
    // Taken from the width for both directions, so the gaps between touching cells are equal
    // across and down, at 16% of a cell's width.
    const qreal inset = cell.width() * 0.08;
    painter.drawRoundedRect(cell.adjusted(inset, inset, -inset, -inset), 1, 1);
    if (!character.isSpace()) {
        painter.setPen(colours.text);
        painter.setFont(FontOf(kDisplayFamily, cell.height() * 0.74, true));
        painter.drawText(cell, Qt::AlignCenter, QString(character));
    }
    painter.restore();
}

void PictureParts::SegmentDigit(QPainter& painter, const QRectF& cell, QChar digit, bool point) {
    const QColor lit(0xff, 0xb2, 0x38);
    const QColor unlit(0x33, 0x24, 0x0e);
    const qreal t = cell.width() * 0.15;
    const qreal gap = t * 0.25;
    const qreal left = cell.left() + t / 2;
    // The digit keeps to the left 78% of the cell and the point is centred at 90%. In a cell 100
    // wide t is 15, the upright strokes centre on 7.5 and 70.5, and the point spans 81 to 99.
    const qreal right = cell.left() + cell.width() * 0.78 - t / 2;
    const qreal top = cell.top() + t / 2;
    const qreal middle = cell.center().y();
    const qreal bottom = cell.bottom() - t / 2;
    // The order must match the bits of kDigitSegments: bit 0 is a and bit 6 is g.
    const std::array<QPolygonF, 7> segments{
        Segment({left + gap, top}, {right - gap, top}, t),         // a
        Segment({right, top + gap}, {right, middle - gap}, t),     // b
        Segment({right, middle + gap}, {right, bottom - gap}, t),  // c
        Segment({left + gap, bottom}, {right - gap, bottom}, t),   // d
        Segment({left, middle + gap}, {left, bottom - gap}, t),    // e
        Segment({left, top + gap}, {left, middle - gap}, t),       // f
        Segment({left + gap, middle}, {right - gap, middle}, t),   // g
    };
    // A character that is no digit gives 0, which leaves all seven segments dim. For '1' the mask
    // 0x06 has bits 1 and 2 set, lighting b and c.
    const unsigned on = digit.isDigit() ? kDigitSegments[static_cast<std::size_t>(digit.digitValue())] : 0u;
    painter.save();
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        painter.setBrush((on >> i) & 1u ? lit : unlit);
        painter.drawPolygon(segments[i]);
    }
    painter.setBrush(point ? lit : unlit);
    painter.drawEllipse(QPointF(cell.left() + cell.width() * 0.9, bottom), t * 0.6, t * 0.6);
    painter.restore();
}

void PictureParts::Key(QPainter& painter, const QRectF& rect, const QString& caption, qreal captionSize) {
    const qreal radius = rect.height() * 0.18;
    painter.save();
    PaintRaised(
        painter, rect, radius,
        {QColor(0xf2, 0xf4, 0xf7), QColor(0xc8, 0xcd, 0xd5), QPen(QColor(0x7d, 0x85, 0x90), 1), 1.6, 110});
    if (!caption.isEmpty()) {
        painter.setPen(QColor(0x2b, 0x30, 0x38));
        painter.setFont(FontOf(kCaptionFamily, captionSize, true));
        painter.drawText(rect, Qt::AlignCenter, caption);
    }
    painter.restore();
}

void PictureParts::ArrowKey(QPainter& painter, const QRectF& rect, Arrow arrow) {
    // With an empty caption Key never builds a font, so the size of 0 is not used.
    Key(painter, rect, QString(), 0);
    const QPointF c = rect.center();
    // Sized by the shorter side so the arrow fits either way. On a 40 x 30 key s is 6.6: the tip
    // lies 6.6 from the centre and the base 4.62 behind it.
    const qreal s = std::min(rect.width(), rect.height()) * 0.22;
    QPolygonF triangle;
    switch (arrow) {
        case Arrow::kUp:
            triangle << QPointF(c.x(), c.y() - s) << QPointF(c.x() + s, c.y() + s * 0.7)
                     << QPointF(c.x() - s, c.y() + s * 0.7);
            break;
        case Arrow::kDown:
            triangle << QPointF(c.x(), c.y() + s) << QPointF(c.x() + s, c.y() - s * 0.7)
                     << QPointF(c.x() - s, c.y() - s * 0.7);
            break;
        case Arrow::kLeft:
            triangle << QPointF(c.x() - s, c.y()) << QPointF(c.x() + s * 0.7, c.y() - s)
                     << QPointF(c.x() + s * 0.7, c.y() + s);
            break;
        case Arrow::kRight:
            triangle << QPointF(c.x() + s, c.y()) << QPointF(c.x() - s * 0.7, c.y() - s)
                     << QPointF(c.x() - s * 0.7, c.y() + s);
            break;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2b, 0x30, 0x38));
    painter.drawPolygon(triangle);
    painter.restore();
}

void PictureParts::Lamp(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour,
                        bool lit) {
    painter.save();
    painter.setPen(Qt::NoPen);
    // The halo reaches 2.2 radii, well past the lamp itself, and is painted first so that the dark
    // rim and the body cover its middle.
    if (lit) {
        QRadialGradient glow(centre, radius * 2.2);
        QColor halo = colour;
        halo.setAlpha(70);
        glow.setColorAt(0, halo);
        glow.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
    }
    painter.setBrush(QColor(0x0e, 0x10, 0x12));
    painter.drawEllipse(centre, radius + 1.4, radius + 1.4);
    // The gradient's centre is moved up and to the left, which puts the bright spot off centre and
    // makes the disc look domed.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    // darker(300) divides the brightness by three, so an unlit lamp still shows its hue.
    const QColor base = lit ? colour : colour.darker(300);
    body.setColorAt(0, lit ? base.lighter(150) : base.lighter(130));
    body.setColorAt(1, base);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

void PictureParts::Socket(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setPen(QPen(QColor(0x0a, 0x0b, 0x0d), 1));
    painter.setBrush(QColor(0x5a, 0x61, 0x6b));
    painter.drawRoundedRect(rect, 2.5, 2.5);
    // The bottom margin is 30% of the height, to leave room for the tab: that takes 14%, and the
    // remaining 16% equals the top margin.
    const QRectF opening =
        rect.adjusted(rect.width() * 0.14, rect.height() * 0.16, -rect.width() * 0.14, -rect.height() * 0.3);
    painter.setBrush(QColor(0x12, 0x14, 0x17));
    painter.setPen(Qt::NoPen);
    painter.drawRect(opening);
    const QRectF tab(rect.center().x() - rect.width() * 0.16, opening.bottom(), rect.width() * 0.32,
                     rect.height() * 0.14);
    painter.drawRect(tab);
    painter.setPen(QPen(QColor(0xc4, 0xa5, 0x52), 1));
    const int contacts = 6;
    for (int i = 0; i < contacts; ++i) {
        // Dividing by contacts + 1 keeps the contacts off both edges: an opening 35 wide has them
        // at 5, 10 and so on up to 30.
        const qreal x = opening.left() + opening.width() * (i + 1) / (contacts + 1);
        painter.drawLine(QPointF(x, opening.top() + 1), QPointF(x, opening.top() + opening.height() * 0.35));
    }
    painter.restore();
}

void PictureParts::Caption(QPainter& painter, const QRectF& rect, const QString& text, qreal size, bool bold,
                           int alignment, const QColor& colour) {
    painter.save();
    painter.setPen(colour);
    painter.setFont(FontOf(kCaptionFamily, size, bold));
    painter.drawText(rect, alignment, text);
    painter.restore();
}

}  // namespace vq
