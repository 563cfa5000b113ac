/*
 * Draws a push button with its caption rewrapped; Face supplies the same lines to sizeHint and
 * paintEvent, so the reserved size fits what is drawn.
 */
#include "CPlcHelpButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vq {

namespace {

constexpr int kMargin = 10;

}  // namespace

CPlcHelpButton::CPlcHelpButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

// "  Help  fo&r    PLC   Address  Format" gives "Help fo&r", "PLC Address" and "Format":
// simplified() collapses the runs of spaces, and an odd last word stands alone.
QString CPlcHelpButton::Face() const {
    const QStringList words = text().simplified().split(' ');
    QStringList lines;
    for (qsizetype i = 0; i < words.size(); i += 2)
        lines << (i + 1 < words.size() ? words[i] + ' ' + words[i + 1] : words[i]);
    return lines.join('\n');
}

QSize CPlcHelpButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const QRect text = metrics.boundingRect(QRect(), Qt::AlignCenter | Qt::TextShowMnemonic, Face());
    return {text.width() + 2 * kMargin, text.height() + kMargin};
}

void CPlcHelpButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would also draw the unwrapped caption under the face.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), Face(),
                         QPalette::ButtonText);
}

}  // namespace vq
