#include "HelpKey.h"

#include <QKeyEvent>
#include <QWidget>

#include "AppHelp.h"
#include "host/QtFormDialog.h"

namespace vq {

void HelpKey::ShowFor(QWidget* widget) {
    for (QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
        if (auto* form = qobject_cast<QtFormDialog*>(up); form != nullptr && form->HasHelp()) {
            form->ShowHelp();
            return;
        }
    }
    AppHelp::Show(AppHelp::TopicFor(widget));
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat() ||
        !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // Answered where the key arrives first (the focus widget); accepted, so it goes no
    // further up the parents.
    event->accept();
    ShowFor(static_cast<QWidget*>(watched));
    return true;
}

}  // namespace vq
