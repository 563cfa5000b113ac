/*
 * Checks shared by the window tests: that input widgets have a name for assistive technology, and
 * that Tab moves through a window in the order it is seen. The accessibility check ends by running
 * the tab order check, which can also be called alone. The tab order is read from Qt's focus
 * chain, reduced to the controls Tab would stop at, and compared pair by pair with their places on
 * the window. Problems are reported as non-fatal failures, so one run can show several.
 */
#include "WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <set>

namespace vq::test {

namespace {

bool HasBuddy(QWidget* window, QWidget* field) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // The first label tied to the field decides: if its text is empty the answer is false,
        // even if another label follows.
        if (label->buddy() == field) return !label->text().isEmpty();
    }
    return false;
}

QString AccessibleName(QWidget* widget) {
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
        // A label is to be known by the text it shows; an accessible name of its own would replace
        // that text for a screen reader.
        EXPECT_TRUE(label->accessibleName().isEmpty()) << "label '" << label->text().toStdString() << "'";
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(widget) != nullptr ||
                           qobject_cast<QTextEdit*>(widget) != nullptr ||
                           qobject_cast<QAbstractSpinBox*>(widget) != nullptr;
        const bool selector = qobject_cast<QComboBox*>(widget) != nullptr ||
                              qobject_cast<QAbstractItemView*>(widget) != nullptr;
        // A combo box's own line edit is named through the combo box, a table's headers
        // through the table.
        if (!(field || selector) || qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr ||
            qobject_cast<QHeaderView*>(widget) != nullptr) {
            continue;
        }
        EXPECT_TRUE(HasBuddy(window, widget) || !widget->accessibleName().isEmpty()) << Describe(widget);
        if (qobject_cast<QAbstractItemView*>(widget) != nullptr) {
            // An item view needs its own name even if a label is its buddy, unlike the fields and
            // combo boxes accepted above.
            EXPECT_FALSE(widget->accessibleName().isEmpty()) << Describe(widget);
        }
        // Asks the accessibility interface as well, since that is where a screen reader gets the
        // name from.
        EXPECT_FALSE(AccessibleName(widget).isEmpty()) << Describe(widget);
    }
    ExpectTabOrderFollowsTheScreen(window);
}

namespace {

// Each layout from the window down places its widgets in the room its owner has now.
void LayOut(QWidget* widget) {
    if (widget->layout() != nullptr) {
        // Without this, activate() would do nothing on a layout that counts itself as up to date.
        widget->layout()->invalidate();
        widget->layout()->activate();
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) LayOut(child);
}

}  // namespace

std::vector<QWidget*> TabChain(QWidget* window) {
    // A window not shown yet is laid out, so the controls stand where they will be seen.
    if (!window->isVisible()) LayOut(window);
    std::vector<QWidget*> chain;
    // The focus chain is a ring, so the walk starts after the window and ends on coming back to
    // it.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        // As Qt's own Tab: a widget that hands its focus on is not stopped at.
        const bool reached = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                             widget->focusProxy() == nullptr && widget->isVisibleTo(window) &&
                             widget->isEnabled() && window->isAncestorOf(widget);
        // Visibility was asked relative to the window, so controls of a window not shown yet are
        // still taken in.
        if (reached) chain.push_back(widget);
    }
    // Tab goes round: the chain is read from the control at the top left.
    const auto topLeft = std::min_element(chain.begin(), chain.end(), [window](QWidget* a, QWidget* b) {
        // Positions are mapped to the window because the controls may have different parents. The
        // higher one wins, and at equal height the one further left.
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // A chain C, A, B with A at the top left becomes A, B, C. An empty chain stays empty, as both
    // iterators are then its end.
    std::rotate(chain.begin(), topLeft, chain.end());
    return chain;
}

// A name for failure messages: the button's text, else the accessible name, else the class name,
// so it is not left empty.
QString ControlName(QWidget* control) {
    if (auto* button = qobject_cast<QAbstractButton*>(control);
        button != nullptr && !button->text().isEmpty())
        return button->text();
    const QString name = AccessibleName(control);
    return name.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : name;
}

namespace {

// The nearest group box around the widget, or null if it stands in none.
const QGroupBox* GroupOf(const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(parent)) return group;
    }
    return nullptr;
}

}  // namespace

void ExpectTabOrderFollowsTheScreen(QWidget* window) {
    const std::vector<QWidget*> chain = TabChain(window);
    // Groups that Tab has already moved out of; entering one of them again is a failure.
    std::set<const QGroupBox*> left;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget* from = chain[i - 1];
        QWidget* to = chain[i];
        const QGroupBox* group = GroupOf(to);
        const std::string step = ControlName(from).toStdString() + " -> " + ControlName(to).toStdString() +
                                 " in " + window->windowTitle().toStdString();
        if (GroupOf(from) != group) {
            // Null may be stored here too, but moving to a control outside the groups is accepted
            // regardless. Going from one group to such a control and back again fails.
            left.insert(GroupOf(from));
            EXPECT_TRUE(group == nullptr || left.count(group) == 0) << "back into a group: " << step;
            continue;
        }
        // Between two controls outside the groups no direction is required.
        if (group == nullptr) continue;
        const QRect a(from->mapTo(window, QPoint(0, 0)), from->size());
        const QRect b(to->mapTo(window, QPoint(0, 0)), to->size());
        // On the same row (their middles at one height within half a line) it goes right.
        const bool sameRow =
            std::abs(a.center().y() - b.center().y()) <= std::min(a.height(), b.height()) / 2;
        // With heights of 24 and 20 the middles may lie up to 10 apart and still count as one row.
        if (sameRow) {
            EXPECT_GT(b.left(), a.left()) << "leftwards: " << step;
        } else {
            EXPECT_GT(b.center().y(), a.center().y()) << "upwards: " << step;
        }
    }
}

}  // namespace vq::test
