// "Panel System PLC Address Setup": the line registers through which the PLC calls up PLC
// messages, the VQ-M1P passwords and the three general switches. The rules are
// TVQGeneralSettingsEditing's; the variants supply the address fields (CPLCGeneralDlg) or
// tag-name selectors (CTNDGeneralDlg) through the virtual operations.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

class TVQGeneralSettingsEditing;
class TVQProject;

class CMsgGeneralDlg : public QDialog {
    Q_OBJECT

public:
    ~CMsgGeneralDlg() override;

    // No panel on the current port: Rejected at once, nothing shown.
    int exec() override;
    // OK: the password, the switches, then the addresses in order; the editor stays open
    // on the first refusal, focused on it.
    void accept() override;

    // The entered address texts.
    virtual std::string GetLine1Address() const = 0;
    virtual std::string GetLine2Address() const = 0;
    virtual std::string GetLine3Address() const = 0;
    virtual std::string GetLine4Address() const = 0;
    virtual std::string GetPasswordRegisterAddress() const = 0;
    // The focus on a field.
    virtual void FocusPasswordRegister() = 0;
    virtual void FocusLine1() = 0;
    virtual void FocusLine2() = 0;
    virtual void FocusLine3() = 0;
    virtual void FocusLine4() = 0;
    // The address fields filled from the panel, those the model lacks disabled.
    virtual void ShowAddresses() = 0;
    virtual bool UsesTagNames() const = 0;

    const TVQGeneralSettingsEditing& Editing() const { return *editing_; }
    QComboBox* LineType(int n) const { return lineTypes_.at(static_cast<std::size_t>(n - 1)); }
    QComboBox* PasswordType() const { return passwordType_; }
    QLineEdit* LocalPassword() const { return localPassword_; }
    QCheckBox* Beeper() const { return beeper_; }
    QCheckBox* MessageDelay() const { return delay_; }
    QCheckBox* DisplayCursor() const { return cursor_; }

protected:
    CMsgGeneralDlg(TVQProject& project, QWidget* parent);

    // The variant's fields beside their captions: lines 1-4, then the password register.
    void PlaceAddressFields(const std::array<QWidget*, 4>& lines, QWidget* passwordRegister);
    // The base's opening, once the variant has built its fields.
    void Open();
    TVQProject& Project() const { return project_; }

private:

    TVQProject& project_;
    std::unique_ptr<TVQGeneralSettingsEditing> editing_;
    QGridLayout* lineLayout_ = nullptr;
    QGridLayout* passwordLayout_ = nullptr;
    std::array<QLabel*, 4> lineCaptions_{};
    std::array<QComboBox*, 4> lineTypes_{};
    QLabel* passwordRegisterCaption_ = nullptr;
    QComboBox* passwordType_ = nullptr;
    QLineEdit* localPassword_ = nullptr;
    QCheckBox* beeper_ = nullptr;
    QCheckBox* delay_ = nullptr;
    QCheckBox* cursor_ = nullptr;
    QLabel* plcName_ = nullptr;
    QPushButton* help_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace vq
