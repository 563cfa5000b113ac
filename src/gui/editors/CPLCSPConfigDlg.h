// The set-point editor with the addresses typed into text fields.
#pragma once

#include "CSPConfigDlg.h"

namespace vq {

// Implements the base's address operations on three text fields, one for each address. The fields
// hold the entered text until it is read; nothing is checked or stored here.
class CPLCSPConfigDlg : public CSPConfigDlg {
    Q_OBJECT

public:
    CPLCSPConfigDlg(TVQProject& project, QWidget* parent);

    void ShowSetPointTag(const TVQTag& tag) override;
    void ShowVariableDecimalPointTag(const TVQTag& tag) override;
    void ShowSelectionTag(const TVQTag& tag) override;
    std::string GetVariableDecimalPointAddress() const override;
    std::string GetSetPointAddress() const override;
    std::string GetSelectionAddress() const override;
    bool UsesTagNames() const override { return false; }

    QLineEdit* SetPointField() const { return setPoint_; }
    QLineEdit* VariableDecimalPointField() const { return variable_; }
    QLineEdit* SelectionField() const { return selection_; }

private:
    // Created in the constructor with the dialog as Qt parent, which deletes them, so no
    // destructor is needed here.
    QLineEdit* setPoint_ = nullptr;
    QLineEdit* variable_ = nullptr;
    QLineEdit* selection_ = nullptr;
};

}  // namespace vq
