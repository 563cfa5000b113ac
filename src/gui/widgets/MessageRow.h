// A window's message as a message box shows it: the standard icon at the top left and
// the text beside it, exactly as given, wrapped to the window.
#pragma once

#include <QStyle>
#include <QWidget>

class QLabel;

namespace vq {

class MessageRow : public QWidget {
    Q_OBJECT

public:
    MessageRow(QStyle::StandardPixmap icon, const QString& text, QWidget* parent);

    QLabel* Text() const { return text_; }

private:
    QLabel* text_ = nullptr;
};

}  // namespace vq
