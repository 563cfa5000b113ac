/*
 * Sets an icon and a wrapping label side by side, the label taking the spare width.
 */
#include "MessageRow.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vq {

MessageRow::MessageRow(QStyle::StandardPixmap icon, const QString& text, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* picture = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(size));
    picture->setAlignment(Qt::AlignTop);
    layout->addWidget(picture);
    text_ = new QLabel(text, this);
    // Without this Qt guesses the format, and a message containing tags could be shown as rich
    // text instead of literally.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setMinimumWidth(400);
    layout->addWidget(text_, 1);
}

}  // namespace vq
