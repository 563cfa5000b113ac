// The general settings editor's explanation of a line register: the PLC writes message
// number 4 into the address of line 1 (1), the panel shows PLC message 4 on its first line
// (2), and its PLC message light comes on (3).
#pragma once

#include <QWidget>

namespace vq {

class CMsgGeneralDlgPicture : public QWidget {
    Q_OBJECT

public:
    explicit CMsgGeneralDlgPicture(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vq
