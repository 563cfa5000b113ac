// The parts the product drawings are made of, in one calm style: the dark housing, the
// display glass, keys, LEDs and lamps, sockets and printed captions. Every part is drawn
// in the caller's coordinates (the drawings work in design units under a scaling
// transform), with antialiasing on.
#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

class QPainter;

namespace vq {

class PictureParts {
public:
    // Printed captions: "Arial" (Liberation Sans through fontconfig).
    static constexpr const char* kCaptionFamily = "Arial";
    // Display characters: "Courier New" (Liberation Mono).
    static constexpr const char* kDisplayFamily = "Courier New";

    enum class Glass { kGreenLcd, kAmber };

    // From design units to rect: as large as the drawing fits, centred.
    static QTransform Fit(const QRect& rect, const QSizeF& design);

    // The housing: a dark rounded body with a soft top light.
    static void Housing(QPainter& painter, const QRectF& rect, qreal radius);
    // A display window: the black frame and the glass inside it (rect is the frame).
    // Returns the glass.
    static QRectF DisplayWindow(QPainter& painter, const QRectF& rect, Glass glass);
    // One character cell of a dot-matrix display, dim, with its character (may be ' ').
    static void Cell(QPainter& painter, const QRectF& cell, QChar character, Glass glass);
    // One digit of a seven-segment display ('0'-'9' or ' '): unlit segments stay faintly
    // visible; point lights the decimal point after it.
    static void SegmentDigit(QPainter& painter, const QRectF& cell, QChar digit, bool point);
    // A key cap with a caption.
    static void Key(QPainter& painter, const QRectF& rect, const QString& caption, qreal captionSize);
    // A key cap with an arrow pointing up, down, left or right.
    enum class Arrow { kUp, kDown, kLeft, kRight };
    static void ArrowKey(QPainter& painter, const QRectF& rect, Arrow arrow);
    // A round LED or lamp; lit ones glow.
    static void Lamp(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour, bool lit);
    // A modular socket (the multiplexer's ports).
    static void Socket(QPainter& painter, const QRectF& rect);
    // Printed text on the housing.
    static void Caption(QPainter& painter, const QRectF& rect, const QString& text, qreal size, bool bold,
                        int alignment, const QColor& colour = QColor(0xc9, 0xce, 0xd6));
};

}  // namespace vq
