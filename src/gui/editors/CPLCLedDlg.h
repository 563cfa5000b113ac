// The LED and button editor with the two PLC words typed into text fields.
#pragma once

#include "CLedDlg.h"

class QLineEdit;

namespace vq {

class CPLCLedDlg : public CLedDlg {
    Q_OBJECT

public:
    CPLCLedDlg(TVQProject& project, QWidget* parent);

    std::string GetLedWordAddress() const override;
    std::string GetButtonWordAddress() const override;
    void FocusLedWord() override;
    void FocusButtonWord() override;
    bool UsesTagNames() const override { return false; }

    QLineEdit* LedWordField() const { return ledWord_; }
    QLineEdit* ButtonWordField() const { return buttonWord_; }

private:
    QLineEdit* ledWord_ = nullptr;
    QLineEdit* buttonWord_ = nullptr;
};

}  // namespace vq
