// The picture of the panel type shown on the configuration screen, with its three hot
// spots: the display opens the messages, the keys and LEDs their editor, the lamps the
// annunciator. Over a hot spot the pointer is a hand. The hot spots are buttons to
// assistive technology, named after the command they run.
#pragma once

#include <QWidget>
#include <array>

class QAbstractButton;

namespace vq {

class CPanelPictureView : public QWidget {
    Q_OBJECT

public:
    enum class Spot { kDisplay, kKeys, kAnnunciator };
    static constexpr std::array<const char*, 3> kSpotNames = {"Panel display: messages", "Panel keys and LEDs",
                                                              "Panel annunciator lamps"};

    explicit CPanelPictureView(QWidget* parent);

    // The model drawn (0: none); which hot spots act follows it.
    void SetModel(int model, bool displayActs, bool keysAct, bool annunciatorActs);
    int Model() const { return model_; }
    QAbstractButton* SpotButton(Spot spot) const { return spots_[static_cast<std::size_t>(spot)]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SpotPressed(Spot spot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceSpots();

    int model_ = 0;
    std::array<bool, 3> acts_{};
    std::array<QAbstractButton*, 3> spots_{};
};

}  // namespace vq
