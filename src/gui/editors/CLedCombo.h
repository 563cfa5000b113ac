// The selector of one LED's mode, bound to its LED number (1-5): a change goes into the
// panel's LED/button set at once (the editor puts it back on Cancel).
#pragma once

#include <QComboBox>

namespace vq {

class TVQLedButtonEditing;

class CLedCombo : public QComboBox {
    Q_OBJECT

public:
    // editing must outlive the selector.
    CLedCombo(TVQLedButtonEditing& editing, int led, QWidget* parent);

    int Led() const { return led_; }

private:
    TVQLedButtonEditing& editing_;
    const int led_;
};

}  // namespace vq
