/*
 * Fills the selector, shows the key's stored action, then writes each later choice back.
 */
#include "CButtonCombo.h"

#include "editors/TVQLedButtonEditing.h"

namespace vq {

CButtonCombo::CButtonCombo(TVQLedButtonEditing& editing, int key, QWidget* parent)
    : QComboBox(parent), editing_(editing), key_(key) {
    for (const std::string& name : TVQLedButtonEditing::ButtonActionNames()) addItem(QString::fromStdString(name));
    setCurrentIndex(editing.Record().ButtonAction(key));
    // Connected after the initial selection, which therefore writes nothing back; -1 means no
    // selection.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int action) {
        if (action >= 0) editing_.SetButtonAction(key_, action);
    });
}

}  // namespace vq
