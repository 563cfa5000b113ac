// The LED and button editor with the two PLC words chosen by tag name from the project's
// tag table.
#pragma once

#include "CLedDlg.h"

namespace vq {

class CMerrowCombo;

class CTNDLedDlg : public CLedDlg {
    Q_OBJECT

public:
    CTNDLedDlg(TVQProject& project, QWidget* parent);

    std::string GetLedWordAddress() const override;
    std::string GetButtonWordAddress() const override;
    void FocusLedWord() override;
    void FocusButtonWord() override;
    bool UsesTagNames() const override { return true; }

    CMerrowCombo* LedWordSelector() const { return ledWord_; }
    CMerrowCombo* ButtonWordSelector() const { return buttonWord_; }

private:
    CMerrowCombo* ledWord_ = nullptr;
    CMerrowCombo* buttonWord_ = nullptr;
};

}  // namespace vq
