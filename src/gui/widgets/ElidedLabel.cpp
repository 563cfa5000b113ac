/*
 * Keeps the full text apart from the shown one and cuts it afresh on each new text and resize, so
 * letters return when the label widens.
 */
#include "ElidedLabel.h"

#include <QFontMetrics>
#include <algorithm>

namespace vq {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    Elide();
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidedLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::Elide() {
    const QString shown =
        fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(contentsRect().width(), 0));
    // An unchanged text is not set again, which spares a needless layout update during a resize.
    if (text() != shown) setText(shown);
}

}  // namespace vq
