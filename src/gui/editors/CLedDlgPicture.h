// The LED and button editor's explanation: the panel's five keys with their LEDs, and the
// two PLC words with the bit of each LED, key, release and acknowledge (octal bits 10-14,
// decimal 8-12).
#pragma once

#include <QWidget>

namespace vq {

class CLedDlgPicture : public QWidget {
    Q_OBJECT

public:
    explicit CLedDlgPicture(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vq
