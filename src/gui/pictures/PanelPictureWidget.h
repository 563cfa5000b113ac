// Shows the drawing of one panel model (or the multiplexer) at the widget's size.
#pragma once

#include <QWidget>

namespace vq {

class PanelPictureWidget : public QWidget {
    Q_OBJECT

public:
    explicit PanelPictureWidget(QWidget* parent = nullptr);

    int Model() const { return model_; }
    void SetModel(int model);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int model_ = 0;
};

}  // namespace vq
