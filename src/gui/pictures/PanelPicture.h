// Placeholder until the drawn panel pictures land.
#pragma once

#include <QPainter>
#include <QRect>

namespace vq {

class PanelPicture {
public:
    struct Spots {
        QRect display;
        QRect keys;
        QRect annunciator;
    };
    static void Paint(QPainter& painter, const QRect& area, int model) {
        if (model == 0) return;
        painter.setBrush(QColor(40, 40, 48));
        painter.drawRoundedRect(area.adjusted(10, 10, -10, -10), 8, 8);
    }
    static Spots HotSpots(const QRect& area, int model) {
        if (model == 0) return {};
        const QRect inner = area.adjusted(30, 30, -30, -30);
        return {QRect(inner.left(), inner.top(), inner.width(), inner.height() / 2),
                QRect(inner.left(), inner.center().y() + 10, inner.width() * 2 / 3, inner.height() / 3),
                model == 3 ? QRect(inner.left() + inner.width() * 3 / 4, inner.center().y() + 10, inner.width() / 4,
                                   inner.height() / 3)
                           : QRect()};
    }
};

}  // namespace vq
