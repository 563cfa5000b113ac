// The multiplexer on the configuration screen: its box above the five port labels, linked
// to each by a line, blue in a multi-panel system and grey in a single-panel one.
#pragma once

#include <QWidget>
#include <array>

namespace vq {

class CPortStatic;

class CMultiplexerView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPorts = 5;

    explicit CMultiplexerView(QWidget* parent);

    // Takes the labels as children, in port order.
    void SetLabels(const std::array<CPortStatic*, kPorts>& labels);
    void SetActive(bool multiPanel);

    QSize sizeHint() const override;
    // The labels at their narrowest: the screen fits a 1024-pixel screen.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect BoxRect() const;
    void PlaceLabels();

    std::array<CPortStatic*, kPorts> labels_{};
    bool active_ = false;
};

}  // namespace vq
