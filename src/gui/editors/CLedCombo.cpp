/*
 * Offers the LED modes and stores a choice for its LED as soon as it is made.
 */
#include "CLedCombo.h"

#include "editors/TVQLedButtonEditing.h"

namespace vq {

CLedCombo::CLedCombo(TVQLedButtonEditing& editing, int led, QWidget* parent)
    : QComboBox(parent), editing_(editing), led_(led) {
    for (const std::string& name : TVQLedButtonEditing::LedModeNames()) addItem(QString::fromStdString(name));
    setCurrentIndex(editing.Record().LedMode(led));
    // The stored mode is selected before this connection, so showing it does not count as a
    // change.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int mode) {
        if (mode >= 0) editing_.SetLedMode(led_, mode);
    });
}

}  // namespace vq
