#include "PanelPictureWidget.h"

#include <QPainter>

#include "PanelPicture.h"
#include "model/TVQPanelModel.h"

namespace vq {

namespace {

// Every model's picture is drawn in a box of the largest model's proportions, so a window
// that switches models keeps its layout.
QSize CommonSize() { return PanelPicture::DesignSize(TVQPanelModel::kVQM2); }

}  // namespace

PanelPictureWidget::PanelPictureWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PanelPictureWidget::SetModel(int model) {
    if (model == model_) return;
    model_ = model;
    update();
}

QSize PanelPictureWidget::sizeHint() const { return CommonSize() * 0.8; }

QSize PanelPictureWidget::minimumSizeHint() const { return CommonSize() / 2; }

int PanelPictureWidget::heightForWidth(int width) const {
    const QSize size = CommonSize();
    return width * size.height() / size.width();
}

void PanelPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PanelPicture::Paint(painter, rect(), model_);
}

}  // namespace vq
