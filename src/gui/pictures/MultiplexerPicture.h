// The drawing of the multiplexer: a box with its PLC socket, the five panel ports and
// its status lamps.
#pragma once

#include <QRect>
#include <QSize>

class QPainter;

namespace vq {

class MultiplexerPicture {
public:
    static constexpr int kPortCount = 5;

    static QSize DesignSize();
    // Draws the box as large as it fits in rect, centred there.
    static void Paint(QPainter& painter, const QRect& rect);
};

}  // namespace vq
