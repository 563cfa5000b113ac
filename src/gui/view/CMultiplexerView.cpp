/*
 * Lays out the five port labels in equal slots below a centred box and paints the box with a line
 * to each label. SetLabels hands over the labels, and each resize places them again. Painting
 * takes the line ends from the labels' current geometry, so lines follow placement without state
 * of their own. SetActive changes colours only.
 */
#include "CMultiplexerView.h"

#include <QPainter>

#include "CPortStatic.h"

namespace vq {

namespace {

constexpr int kBoxHeight = 44;
constexpr int kGap = 26;
constexpr int kMargin = 6;

}  // namespace

CMultiplexerView::CMultiplexerView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CMultiplexerView::SetLabels(const std::array<CPortStatic*, kPorts>& labels) {
    labels_ = labels;
    // Each entry must be a label; the null checks elsewhere cover the time before this call.
    for (CPortStatic* label : labels_) label->setParent(this);
    PlaceLabels();
}

void CMultiplexerView::SetActive(bool multiPanel) {
    active_ = multiPanel;
    update();
}

QSize CMultiplexerView::sizeHint() const {
    const QSize label = labels_[0] != nullptr ? labels_[0]->sizeHint() : QSize(110, 40);
    return {kPorts * (label.width() + kMargin) + kMargin, kBoxHeight + kGap + label.height() + 2 * kMargin};
}

QSize CMultiplexerView::minimumSizeHint() const {
    if (labels_[0] == nullptr) return sizeHint();
    const QSize label = labels_[0]->minimumSizeHint();
    return {kPorts * (label.width() + kMargin) + kMargin, sizeHint().height()};
}

QRect CMultiplexerView::BoxRect() const {
    const int boxWidth = std::min(width() - 2 * kMargin, 260);
    return {(width() - boxWidth) / 2, kMargin, boxWidth, kBoxHeight};
}

void CMultiplexerView::PlaceLabels() {
    if (labels_[0] == nullptr) return;
    const QSize hint = labels_[0]->sizeHint();
    // A width of 600 gives slots of 594 / 5 = 118 and labels of 112, starting at 6, 124 and so on.
    // Below 40 pixels a label stops shrinking.
    const int slot = (width() - kMargin) / kPorts;
    const int labelWidth = std::max(40, slot - kMargin);
    const int top = BoxRect().bottom() + kGap;
    for (int i = 0; i < kPorts; ++i)
        labels_[static_cast<std::size_t>(i)]->setGeometry(kMargin + i * slot, top, labelWidth, hint.height());
}

void CMultiplexerView::resizeEvent(QResizeEvent*) { PlaceLabels(); }

void CMultiplexerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = BoxRect();
    const QColor line = active_ ? QColor(0, 0, 255) : QColor(150, 150, 150);
    painter.setPen(QPen(line, 2));
    // The lines come before the box, which then covers their ends. Port numbers divide the bottom
    // edge into sixths: on a box 260 wide, port 3 meets it at 130, the middle.
    for (CPortStatic* label : labels_) {
        if (label == nullptr) continue;
        const QPoint from(label->geometry().center().x(), label->geometry().top());
        const QPoint to(box.left() + box.width() * (label->Port()) / (kPorts + 1), box.bottom());
        painter.drawLine(from, to);
    }
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(active_ ? QColor(70, 80, 96) : QColor(170, 170, 170));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Multiplexer"));
}

}  // namespace vq
