// The set-point editor with the addresses chosen by tag name from the project's tag table
// (the second one, as the panel is a VQ-S1).
#pragma once

#include "CSPConfigDlg.h"

namespace vq {

class CMerrowCombo;

class CTNDSPConfigDlg : public CSPConfigDlg {
    Q_OBJECT

public:
    CTNDSPConfigDlg(TVQProject& project, QWidget* parent);

    void ShowSetPointTag(const TVQTag& tag) override;
    void ShowVariableDecimalPointTag(const TVQTag& tag) override;
    void ShowSelectionTag(const TVQTag& tag) override;
    std::string GetVariableDecimalPointAddress() const override;
    std::string GetSetPointAddress() const override;
    std::string GetSelectionAddress() const override;
    bool UsesTagNames() const override { return true; }

    CMerrowCombo* SetPointSelector() const { return setPoint_; }
    CMerrowCombo* VariableDecimalPointSelector() const { return variable_; }
    CMerrowCombo* SelectionSelector() const { return selection_; }

private:
    CMerrowCombo* setPoint_ = nullptr;
    CMerrowCombo* variable_ = nullptr;
    CMerrowCombo* selection_ = nullptr;
};

}  // namespace vq
