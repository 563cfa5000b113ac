// The drawing of a panel model, made by the program so it scales to any size: the
// display with the model's line count and text width, the five function keys with their
// LEDs and the scroll keys (models 1-4), the three annunciator lamps (model 3), and the
// digit display, description line and keypad of the set-point station (model 5). Code 6
// draws the multiplexer. The hot spots are the parts of the picture that open editors.
#pragma once

#include <QRect>
#include <QSize>

class QPainter;

namespace vq {

class PanelPicture {
public:
    // The picture's hot spots in the rect it was drawn in; empty where the model has none.
    struct Spots {
        QRect display;      // the display: messages, or the set points of model 5
        QRect keys;         // the function keys and their LEDs
        QRect annunciator;  // the three lamps
    };

    // The drawing's own proportions for models 1-6 (empty for any other code).
    static QSize DesignSize(int model);
    // Draws model 1-5, or the multiplexer for 6, as large as it fits in rect and centred
    // there; nothing for any other code.
    static void Paint(QPainter& painter, const QRect& rect, int model);
    static Spots HotSpots(const QRect& rect, int model);
};

}  // namespace vq
