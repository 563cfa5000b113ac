// The "Help for PLC Address Format" button of the address editors. Its caption keeps the
// spaces that once wrapped it in a narrow button, so that is its text (and its name for
// assistive technology); the face shows the words wrapped onto short centred lines.
#pragma once

#include <QPushButton>

namespace vq {

class CPlcHelpButton : public QPushButton {
    Q_OBJECT

public:
    CPlcHelpButton(const QString& caption, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The words of the caption two to a line, the mnemonic kept.
    QString Face() const;
};

}  // namespace vq
