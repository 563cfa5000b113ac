// A one-line label that never widens its window: a text longer than the room it gets is
// cut with "..." in the middle, and the whole text is its tool tip and accessible
// description.
#pragma once

#include <QLabel>

namespace vq {

class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent);

    void SetFullText(const QString& text);
    QString FullText() const { return full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString full_;
};

}  // namespace vq
