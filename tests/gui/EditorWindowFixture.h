// The editor windows' tests: an example project opened through the project view (the
// staged driver modules, the scripted host for every box), the modal windows answered by
// a ModalDriver, and small helpers to act on fields as a user does.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "ModalDriver.h"
#include "WindowChecks.h"
#include "editors/EditorFixture.h"

namespace vq::test {

class EditorWindowFixture : public EditorFixture {
protected:
    // Types into a field as the keyboard does (replacing what it holds).
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, text);
        }
    }
    // Chooses an entry of a selector as the user does (the selector announces it).
    static void Choose(QComboBox* selector, const QString& text) {
        const int index = selector->findText(text, Qt::MatchExactly);
        ASSERT_GE(index, 0) << text.toStdString();
        selector->setCurrentIndex(index);
        emit selector->activated(index);
    }
    // The selected text of the field (or editable selector) that has the window's focus.
    static QString FocusedSelection(QWidget* window) {
        QWidget* focused = window->focusWidget();
        if (auto* selector = qobject_cast<QComboBox*>(focused); selector != nullptr) focused = selector->lineEdit();
        auto* field = qobject_cast<QLineEdit*>(focused);
        return field != nullptr ? field->selectedText() : QString();
    }

    ModalDriver driver_;
};

}  // namespace vq::test
