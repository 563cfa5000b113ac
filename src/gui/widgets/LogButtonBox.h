// The buttons of a log window: "&Save log..." (the window closes once the save says so:
// a file was chosen), "OK" (closes) and "Help" (the program's help).
#pragma once

#include <QDialogButtonBox>
#include <functional>

class QDialog;

namespace vq {

class LogButtonBox : public QDialogButtonBox {
    Q_OBJECT

public:
    // save: asks for the file and writes it; true when the window is to close.
    LogButtonBox(QDialog* window, std::function<bool()> save);
};

}  // namespace vq
