// The general settings editor with the line registers and the password register chosen
// by tag name from the project's tag table.
#pragma once

#include "CMsgGeneralDlg.h"

namespace vq {

class CMerrowCombo;

class CTNDGeneralDlg : public CMsgGeneralDlg {
    Q_OBJECT

public:
    CTNDGeneralDlg(TVQProject& project, QWidget* parent);

    std::string GetLine1Address() const override;
    std::string GetLine2Address() const override;
    std::string GetLine3Address() const override;
    std::string GetLine4Address() const override;
    std::string GetPasswordRegisterAddress() const override;
    void FocusPasswordRegister() override;
    void FocusLine1() override;
    void FocusLine2() override;
    void FocusLine3() override;
    void FocusLine4() override;
    void ShowAddresses() override;
    bool UsesTagNames() const override { return true; }

    CMerrowCombo* LineSelector(int n) const { return lines_.at(static_cast<std::size_t>(n - 1)); }
    CMerrowCombo* PasswordRegisterSelector() const { return passwordRegister_; }

private:
    std::array<CMerrowCombo*, 4> lines_{};
    CMerrowCombo* passwordRegister_ = nullptr;
};

}  // namespace vq
