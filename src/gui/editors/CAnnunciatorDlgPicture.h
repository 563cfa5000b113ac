// The annunciator editor's table of lamp states: for each of the three lamps its four bit
// patterns, each cell drawn in the colour the lamp then shows and labelled with the
// pattern.
#pragma once

#include <QWidget>

namespace vq {

class CAnnunciatorDlgPicture : public QWidget {
    Q_OBJECT

public:
    explicit CAnnunciatorDlgPicture(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vq
