// The general settings editor with the line registers and the password register typed
// into text fields.
#pragma once

#include "CMsgGeneralDlg.h"

namespace vq {

// Backs the base's address operations with five text fields. The getters return what is in the
// fields at that moment, unchecked, and the focus operations also select the text, so that typing
// replaces a refused address.
class CPLCGeneralDlg : public CMsgGeneralDlg {
    Q_OBJECT

public:
    CPLCGeneralDlg(TVQProject& project, QWidget* parent);

    std::string GetLine1Address() const override { return Text(lines_[0]); }
    std::string GetLine2Address() const override { return Text(lines_[1]); }
    std::string GetLine3Address() const override { return Text(lines_[2]); }
    std::string GetLine4Address() const override { return Text(lines_[3]); }
    std::string GetPasswordRegisterAddress() const override { return Text(passwordRegister_); }
    void FocusPasswordRegister() override { FocusSelected(passwordRegister_); }
    void FocusLine1() override { FocusSelected(lines_[0]); }
    void FocusLine2() override { FocusSelected(lines_[1]); }
    void FocusLine3() override { FocusSelected(lines_[2]); }
    void FocusLine4() override { FocusSelected(lines_[3]); }
    void ShowAddresses() override;
    bool UsesTagNames() const override { return false; }

    // n runs from 1 to 4 and maps to index 0 to 3; another number makes at() throw
    // std::out_of_range.
    QLineEdit* LineField(int n) const { return lines_.at(static_cast<std::size_t>(n - 1)); }
    QLineEdit* PasswordRegisterField() const { return passwordRegister_; }

private:
    static std::string Text(const QLineEdit* field);
    static void FocusSelected(QLineEdit* field);

    // The dialog is the fields' Qt parent and deletes them; these pointers don't own them.
    std::array<QLineEdit*, 4> lines_{};
    QLineEdit* passwordRegister_ = nullptr;
};

}  // namespace vq
