// F1 anywhere in the program: the help of the window that has the keyboard focus. A
// driver module's settings window opens the module's own help at its topic; every other
// window the manual's page of the nearest window up its parents (a message box that of
// the window it belongs to). Installed on the application as an event filter.
#pragma once

#include <QObject>

class QWidget;

namespace vq {

class HelpKey : public QObject {
    Q_OBJECT

public:
    explicit HelpKey(QObject* parent = nullptr) : QObject(parent) {}

    // Shows the help of the window the widget is in.
    static void ShowFor(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vq
