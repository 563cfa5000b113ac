// The selector of one function key's action, bound to its key number (1-5): a change goes
// into the panel's LED/button set at once (the editor puts it back on Cancel).
#pragma once

#include <QComboBox>

namespace vq {

class TVQLedButtonEditing;

class CButtonCombo : public QComboBox {
    Q_OBJECT

public:
    // editing must outlive the selector.
    CButtonCombo(TVQLedButtonEditing& editing, int key, QWidget* parent);

    int Key() const { return key_; }

private:
    TVQLedButtonEditing& editing_;
    const int key_;
};

}  // namespace vq
