/*
 * Searches a window's child widgets and records a test failure for a control that assistive
 * technology could not name. Labels are checked first, then input fields and selectors, using the
 * buddy lookup and the accessibility interface. The checks are non-fatal expectations, so one call
 * can report several controls, identified by class and object name.
 */
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

namespace vq::test {

namespace {

// The first label whose buddy is this field decides: if its text is empty the answer is false,
// even when a later label also points at the field.
bool HasBuddy(QWidget* window, QWidget* field) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == field) return !label->text().isEmpty();
    }
    return false;
}

QString AccessibleName(QWidget* widget) {
    // Qt may have no interface for a widget; the empty name returned then fails the caller's
    // check.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

std::string Describe(QWidget* widget) {
    return std::string(widget->metaObject()->className()) + " '" + widget->objectName().toStdString() + "'";
}

}  // namespace

void ExpectAccessible(QWidget* window) {
    EXPECT_FALSE(window->windowTitle().isEmpty()) << Describe(window);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        EXPECT_TRUE(label->accessibleName().isEmpty()) << "label '" << label->text().toStdString() << "'";
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(widget) != nullptr ||
                           qobject_cast<QTextEdit*>(widget) != nullptr ||
                           qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
        // QHeaderView derives from QAbstractItemView and so counts as a selector here, which is
        // why it needs its own exclusion below.
        const bool selector = qobject_cast<QComboBox*>(widget) != nullptr ||
                              qobject_cast<QAbstractItemView*>(widget) != nullptr;
        // A combo box's own line edit is named through the combo box, a table's headers
        // through the table.
        if (!(field || selector) || qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr ||
            qobject_cast<QHeaderView*>(widget) != nullptr) {
            continue;
        }
        EXPECT_TRUE(HasBuddy(window, widget) || !widget->accessibleName().isEmpty()) << Describe(widget);
        // Stricter than the check above: for lists and tables a buddy label alone is not enough.
        if (qobject_cast<QAbstractItemView*>(widget) != nullptr) {
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << Describe(widget);
        }
        EXPECT_FALSE(AccessibleName(widget).isEmpty()) << Describe(widget);
    }
}

}  // namespace vq::test
