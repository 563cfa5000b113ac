/*
 * Shows a panel picture and lays up to three invisible buttons over its active areas. SetModel
 * stores the model and which areas act, then places the buttons and repaints. PlaceSpots and
 * paintEvent both pass the same rectangle and model to PanelPicture, which keeps the buttons over
 * the drawn parts at each size. A click leaves as SpotPressed.
 */
#include "CPanelPictureView.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>

#include "pictures/PanelPicture.h"

namespace vq {

namespace {

// A hot spot: no face of its own (the picture is under it), a hand over it, and no
// keyboard focus (the screen's buttons run the same commands).
class HotSpot : public QAbstractButton {
public:
    HotSpot(const QString& name, QWidget* parent) : QAbstractButton(parent) {
        setText(name);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

CPanelPictureView::CPanelPictureView(QWidget* parent) : QWidget(parent) {
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        auto* spot = new HotSpot(QString::fromUtf8(kSpotNames[i]), this);
        spots_[i] = spot;
        // The index is captured by value and cast to Spot, so kSpotNames, acts_ and the areas in
        // PlaceSpots must keep the order of the enum.
        connect(spot, &QAbstractButton::clicked, this, [this, i] { emit SpotPressed(static_cast<Spot>(i)); });
    }
    // This has to follow the loop, because PlaceSpots uses each button pointer. Model 0 with
    // nothing acting leaves all three hidden.
    SetModel(0, false, false, false);
}

void CPanelPictureView::SetModel(int model, bool displayActs, bool keysAct, bool annunciatorActs) {
    model_ = model;
    acts_ = {displayActs, keysAct, annunciatorActs};
    PlaceSpots();
    update();
}

QSize CPanelPictureView::sizeHint() const { return {420, 260}; }

QSize CPanelPictureView::minimumSizeHint() const { return {280, 170}; }

void CPanelPictureView::resizeEvent(QResizeEvent*) { PlaceSpots(); }

void CPanelPictureView::PlaceSpots() {
    const PanelPicture::Spots spots = PanelPicture::HotSpots(rect(), model_);
    const std::array<QRect, 3> areas = {spots.display, spots.keys, spots.annunciator};
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        // A spot needs both its flag and a non-empty area; a hidden button takes no clicks and
        // shows no hand.
        const bool shown = acts_[i] && !areas[i].isEmpty();
        spots_[i]->setGeometry(areas[i]);
        spots_[i]->setVisible(shown);
    }
}

void CPanelPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PanelPicture::Paint(painter, rect(), model_);
}

}  // namespace vq
