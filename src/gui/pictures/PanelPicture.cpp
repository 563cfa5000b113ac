/*
 * Draws a panel front, or reports where its parts lie, from one layout computed in design units.
 * LayoutOf picks the set point layout for kVQS1, the text panel layout for other panels and none
 * for the rest. Paint and HotSpots use the same Fit transform, so the spots cover what was drawn
 * when both get the same rectangle. kMultiplexer is passed to MultiplexerPicture for size and
 * painting. No layout is kept between calls; it is computed afresh each time.
 */
#include "PanelPicture.h"

#include <QPainter>
#include <QString>
#include <array>
#include <optional>

#include "MultiplexerPicture.h"
#include "PictureParts.h"
#include "model/TVQPanelModel.h"

namespace vq {

namespace {

// Design units: every panel is this wide; heights follow from the parts.
constexpr qreal kWidth = 440;
constexpr qreal kDisplayTop = 40;
constexpr qreal kGlassPadding = 8;  // between the glass edge and the character cells
constexpr qreal kFramePadding = 6;  // the black frame around the glass

// Where the parts of one model's drawing lie, in design units.
struct Layout {
    // The design size of the whole front, which Fit scales into the target rectangle. Parts a
    // model does not have keep their zero rectangles and points, so they may be used only once the
    // model is known to have them.
    QSizeF size;
    int lines = 0;
    int columns = 0;
    QSizeF cell;
    QRectF display;  // the whole display area (both windows on model 5)
    // Models 1-4.
    std::array<QRectF, TVQPanelModel::kLedCount> keys{};
    std::array<QPointF, TVQPanelModel::kLedCount> leds{};
    std::array<QRectF, 3> scrollKeys{};  // up, down, enter
    // Model 3.
    std::array<QPointF, 3> lamps{};
    QRectF annunciator;
    // Model 5.
    QRectF digits;
    QRectF description;
    std::array<QRectF, 4> arrowKeys{};  // up, left, right, down
    QRectF enterKey;
};

constexpr qreal kLedRadius = 5;
constexpr qreal kLampRadius = 7.5;

// Size of the window needed for the character cells, with glass padding and frame on both sides:
// 28 units are added in each direction. For example, 20 columns and 2 lines of 13.5 by 24 give 298
// by 76.
QSizeF FramedCells(int columns, int lines, QSizeF cell) {
    const qreal padding = 2 * (kGlassPadding + kFramePadding);
    return {columns * cell.width() + padding, lines * cell.height() + padding};
}

Layout TextPanelLayout(int model) {
    Layout layout;
    layout.lines = TVQPanelModel::DisplayLineCount(model);
    layout.columns = TVQPanelModel::MessageTextLength(model);
    // The VQ-M1L shows larger characters.
    layout.cell = model == TVQPanelModel::kVQM1L ? QSizeF(14.5, 34) : QSizeF(13.5, 24);
    const QSizeF frame = FramedCells(layout.columns, layout.lines, layout.cell);
    const bool lamps = TVQPanelModel::HasAnnunciator(model);
    // With lamps the display moves to the left margin to leave room beside it. A frame 298 wide
    // then ends at 324, which puts centreX at (324 + 426) / 2 = 375 and the lamps at 351, 375 and
    // 399; without lamps the same frame starts at 71 and is centred.
    const qreal left = lamps ? 26 : (kWidth - frame.width()) / 2;
    layout.display = QRectF(QPointF(left, kDisplayTop), frame);
    if (lamps) {
        const qreal centreX = (layout.display.right() + kWidth - 14) / 2;
        const qreal centreY = layout.display.center().y() - 6;
        for (int i = 0; i < 3; ++i)
            layout.lamps[static_cast<std::size_t>(i)] = {centreX + (i - 1) * 24.0, centreY};
        // The spot surrounds the three lamps with a margin of 7 and has 14 more units below for
        // the caption: 77 wide and 43 high.
        layout.annunciator = QRectF(centreX - 24 - kLampRadius - 7, centreY - kLampRadius - 7,
                                    48 + 2 * (kLampRadius + 7), 2 * (kLampRadius + 7) + 14);
    }
    // The key row: F1-F5 with an LED above each, then the scroll keys.
    const QSizeF key(44, 30);
    const qreal keyGap = 10;
    const qreal scrollKey = 28;
    const qreal scrollGap = 7;
    const qreal separation = 26;
    // The row adds up to 220 + 40 + 26 + 84 + 14 = 384 units, so it starts at 28 and ends at 412,
    // centred in the width of 440. Keep this sum in step with the two loops below, or the row is
    // no longer centred.
    const qreal rowWidth = 5 * key.width() + 4 * keyGap + separation + 3 * scrollKey + 2 * scrollGap;
    const qreal ledY = layout.display.bottom() + 20;
    const qreal keysTop = ledY + 12;
    qreal x = (kWidth - rowWidth) / 2;
    for (std::size_t i = 0; i < layout.keys.size(); ++i) {
        layout.keys[i] = QRectF(QPointF(x, keysTop), key);
        layout.leds[i] = QPointF(x + key.width() / 2, ledY);
        x += key.width() + keyGap;
    }
    // The loop has already added a key gap after F5, so only the rest of the separation is added:
    // x goes from 298 to 314, which is 26 past the right edge of F5 at 288.
    x += separation - keyGap;
    for (QRectF& scroll : layout.scrollKeys) {
        scroll = QRectF(x, keysTop + (key.height() - scrollKey) / 2, scrollKey, scrollKey);
        x += scrollKey + scrollGap;
    }
    layout.size = QSizeF(kWidth, keysTop + key.height() + 20);
    return layout;
}

Layout SetPointLayout() {
    Layout layout;
    layout.lines = 1;
    layout.columns = TVQPanelModel::MessageTextLength(TVQPanelModel::kVQS1);
    layout.cell = QSizeF(16.5, 24);
    const qreal width = 300;
    layout.digits = QRectF(26, kDisplayTop, width, 72);
    layout.description = QRectF(26, layout.digits.bottom() + 10, width,
                                FramedCells(layout.columns, layout.lines, layout.cell).height());
    layout.display = layout.digits.united(layout.description);
    // Scroll keys in a cross and the enter key below, centred beside the displays.
    const qreal key = 24;
    const qreal gap = 3;
    // Three rows of arrow keys, two gaps, 12 units of space and the enter key of 28 make 118. The
    // displays span 40 to 174, so their centre is 107 and the keypad runs from 48 to 166.
    const qreal keypadHeight = 3 * key + 2 * gap + 12 + 28;
    const qreal centreX = (layout.display.right() + kWidth - 14) / 2;
    const qreal top = layout.display.center().y() - keypadHeight / 2;
    layout.arrowKeys = {
        QRectF(centreX - key / 2, top, key, key),
        QRectF(centreX - key / 2 - key - gap, top + key + gap, key, key),
        QRectF(centreX + key / 2 + gap, top + key + gap, key, key),
        QRectF(centreX - key / 2, top + 2 * (key + gap), key, key),
    };
    layout.enterKey = QRectF(centreX - 37, top + 3 * key + 2 * gap + 12, 74, 28);
    layout.size = QSizeF(kWidth, layout.display.bottom() + 22);
    return layout;
}

std::optional<Layout> LayoutOf(int model) {
    if (model == TVQPanelModel::kVQS1) return SetPointLayout();
    if (TVQPanelModel::IsPanel(model)) return TextPanelLayout(model);
    return std::nullopt;
}

// What the display shows: a greeting and a few typical message lines, cut to the width.
QString SampleLine(int line, int columns) {
    static const std::array<const char*, 4> kLines{"VQSeries Scribon", "Tank level   1234 l",
                                                   "Pump 2     RUNNING", "Flow     42.5 l/s"};
    QString text = QString::fromLatin1(kLines[static_cast<std::size_t>(line) % kLines.size()]).left(columns);
    if (line == 0) {
        // Centres the greeting, which has 16 characters: with 20 columns two spaces go in front.
        // Where the text was cut to the width the padding is 0. The justification below then fills
        // the right side, so the line is exactly columns long.
        const int pad = (columns - static_cast<int>(text.size())) / 2;
        text = QString(pad, QLatin1Char(' ')) + text;
    }
    return text.leftJustified(columns, QLatin1Char(' '));
}

void PaintCells(QPainter& painter, const QRectF& glass, const Layout& layout, PictureParts::Glass kind,
                const std::array<QString, 4>& texts) {
    // Space the cells do not fill is shared equally between both sides, so the text block stays
    // centred in the glass. texts has four entries, which limits layout.lines to 4.
    const qreal left = glass.left() + (glass.width() - layout.columns * layout.cell.width()) / 2;
    const qreal top = glass.top() + (glass.height() - layout.lines * layout.cell.height()) / 2;
    for (int line = 0; line < layout.lines; ++line) {
        const QString& text = texts[static_cast<std::size_t>(line)];
        for (int column = 0; column < layout.columns; ++column) {
            const QRectF cell(left + column * layout.cell.width(), top + line * layout.cell.height(),
                              layout.cell.width(), layout.cell.height());
            // A text shorter than the line is filled up with blank cells, so the whole character
            // grid is still drawn.
            PictureParts::Cell(painter, cell, column < text.size() ? text[column] : QChar(' '), kind);
        }
    }
}

void PaintHeader(QPainter& painter, int model) {
    PictureParts::Caption(painter, QRectF(24, 12, 220, 20),
                          QString::fromStdString(TVQPanelModel::Name(model)), 14, true,
                          Qt::AlignLeft | Qt::AlignVCenter);
    PictureParts::Caption(painter, QRectF(kWidth - 24 - 200, 12, 200, 20), QStringLiteral("VQSeries Scribon"),
                          11, false, Qt::AlignRight | Qt::AlignVCenter, QColor(0x8d, 0x96, 0xa3));
}

void PaintTextPanel(QPainter& painter, int model, const Layout& layout) {
    const PictureParts::Glass kind =
        model == TVQPanelModel::kVQM1L ? PictureParts::Glass::kAmber : PictureParts::Glass::kGreenLcd;
    const QRectF glass = PictureParts::DisplayWindow(painter, layout.display, kind);
    std::array<QString, 4> texts;
    for (int line = 0; line < layout.lines; ++line)
        texts[static_cast<std::size_t>(line)] = SampleLine(line, layout.columns);
    PaintCells(painter, glass, layout, kind, texts);
    for (std::size_t i = 0; i < layout.keys.size(); ++i) {
        PictureParts::Lamp(painter, layout.leds[i], kLedRadius, QColor(0x4c, 0xd0, 0x5a), i == 0);
        PictureParts::Key(painter, layout.keys[i], QStringLiteral("F%1").arg(i + 1), 13);
    }
    PictureParts::ArrowKey(painter, layout.scrollKeys[0], PictureParts::Arrow::kUp);
    PictureParts::ArrowKey(painter, layout.scrollKeys[1], PictureParts::Arrow::kDown);
    PictureParts::Key(painter, layout.scrollKeys[2], QStringLiteral("ENT"), 9);
    if (TVQPanelModel::HasAnnunciator(model)) {
        const std::array<QColor, 3> colours{QColor(0xe0, 0x4a, 0x3f), QColor(0xf2, 0xa5, 0x2e),
                                            QColor(0x4c, 0xd0, 0x5a)};
        for (std::size_t i = 0; i < layout.lamps.size(); ++i) {
            PictureParts::Lamp(painter, layout.lamps[i], kLampRadius, colours[i], i == 0);
        }
        const QRectF caption(layout.annunciator.left(), layout.lamps[0].y() + kLampRadius + 4,
                             layout.annunciator.width(), 12);
        PictureParts::Caption(painter, caption, QStringLiteral("ANNUNCIATOR"), 8.5, false, Qt::AlignCenter,
                              QColor(0x9a, 0xa2, 0xad));
    }
}

void PaintSetPointPanel(QPainter& painter, const Layout& layout) {
    const QRectF digitGlass =
        PictureParts::DisplayWindow(painter, layout.digits, PictureParts::Glass::kAmber);
    // Eight digits showing 1500.0.
    const QString value = QStringLiteral("   15000");
    // An index into value, not a count: characters 3 to 7 are 1, 5, 0, 0, 0, and the point follows
    // index 6, which reads 1500.0.
    const int pointAfter = 6;
    const qreal cellWidth = (digitGlass.width() - 2 * kGlassPadding) / value.size();
    for (int i = 0; i < value.size(); ++i) {
        const QRectF cell(digitGlass.left() + kGlassPadding + i * cellWidth, digitGlass.top() + kGlassPadding,
                          cellWidth, digitGlass.height() - 2 * kGlassPadding);
        // A tenth of the cell width stays free on the left, which keeps neighbouring digits apart.
        PictureParts::SegmentDigit(painter, cell.adjusted(cellWidth * 0.1, 0, 0, 0), value[i],
                                   i == pointAfter);
    }
    const QRectF textGlass =
        PictureParts::DisplayWindow(painter, layout.description, PictureParts::Glass::kGreenLcd);
    PaintCells(painter, textGlass, layout, PictureParts::Glass::kGreenLcd,
               {QStringLiteral("Oven temperature")});
    PictureParts::ArrowKey(painter, layout.arrowKeys[0], PictureParts::Arrow::kUp);
    PictureParts::ArrowKey(painter, layout.arrowKeys[1], PictureParts::Arrow::kLeft);
    PictureParts::ArrowKey(painter, layout.arrowKeys[2], PictureParts::Arrow::kRight);
    PictureParts::ArrowKey(painter, layout.arrowKeys[3], PictureParts::Arrow::kDown);
    PictureParts::Key(painter, layout.enterKey, QStringLiteral("ENTER"), 11);
}

// United with a null rectangle, QRectF returns the other one, so the area starts with the first
// key and not at the origin. The LEDs are added as 10 by 10 squares around their centres, and the
// result is widened by 5 on each side.
QRectF KeysArea(const Layout& layout) {
    QRectF area;
    for (std::size_t i = 0; i < layout.keys.size(); ++i) {
        area = area.united(layout.keys[i]);
        area =
            area.united(QRectF(layout.leds[i] - QPointF(kLedRadius, kLedRadius), QSizeF(2, 2) * kLedRadius));
    }
    return area.adjusted(-5, -5, 5, 5);
}

}  // namespace

QSize PanelPicture::DesignSize(int model) {
    if (model == TVQPanelModel::kMultiplexer) return MultiplexerPicture::DesignSize();
    const std::optional<Layout> layout = LayoutOf(model);
    return layout ? layout->size.toSize() : QSize();
}

void PanelPicture::Paint(QPainter& painter, const QRect& rect, int model) {
    if (model == TVQPanelModel::kMultiplexer) {
        MultiplexerPicture::Paint(painter, rect);
        return;
    }
    const std::optional<Layout> layout = LayoutOf(model);
    if (!layout) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The second argument combines this transform with the painter's own, so a translation set by
    // the caller still applies.
    painter.setTransform(PictureParts::Fit(rect, layout->size), true);
    PictureParts::Housing(painter, QRectF(4, 4, layout->size.width() - 8, layout->size.height() - 10), 14);
    PaintHeader(painter, model);
    if (model == TVQPanelModel::kVQS1) {
        PaintSetPointPanel(painter, *layout);
    } else {
        PaintTextPanel(painter, model, *layout);
    }
    painter.restore();
}

PanelPicture::Spots PanelPicture::HotSpots(const QRect& rect, int model) {
    Spots spots;
    const std::optional<Layout> layout = LayoutOf(model);
    if (!layout) return spots;
    const QTransform fit = PictureParts::Fit(rect, layout->size);
    // toAlignedRect rounds outwards, so a spot covers its part completely; the intersection then
    // keeps it inside rect.
    const auto place = [&](const QRectF& area) { return fit.mapRect(area).toAlignedRect() & rect; };
    spots.display = place(layout->display);
    if (TVQPanelModel::HasLedButtonSet(model)) spots.keys = place(KeysArea(*layout));
    if (TVQPanelModel::HasAnnunciator(model)) spots.annunciator = place(layout->annunciator);
    return spots;
}

}  // namespace vq
