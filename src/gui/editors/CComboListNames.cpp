/*
 * Gives a selector's drop-down view an accessible name, looked up from the labels in the same
 * window.
 */
#include "CComboListNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace vq {

namespace {

QString NameOf(QWidget* window, QComboBox* selector) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // The mnemonic mark and surplus white space go: "&LED  1" becomes "LED 1".
        if (label->buddy() == selector) return label->text().remove('&').simplified();
    }
    return selector->accessibleName();
}

}  // namespace

void CComboListNames::Apply(QWidget* window) {
    for (QComboBox* selector : window->findChildren<QComboBox*>()) {
        const QString name = NameOf(window, selector);
        if (!name.isEmpty()) selector->view()->setAccessibleName(name);
    }
}

}  // namespace vq
