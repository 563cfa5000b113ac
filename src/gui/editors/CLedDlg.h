// "Buttons / LEDs": the mode of each of the five LEDs, the action of each function key and
// the two PLC words the panel exchanges their bits through. The rules are
// TVQLedButtonEditing's; the variants supply the word fields (CPLCLedDlg) or tag-name
// selectors (CTNDLedDlg) through the virtual operations.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

class QDialogButtonBox;
class QGridLayout;
class QLabel;

namespace vq {

class CButtonCombo;
class CLedCombo;
class TVQLedButtonEditing;
class TVQProject;

class CLedDlg : public QDialog {
    Q_OBJECT

public:
    ~CLedDlg() override;

    // A panel without LEDs and keys is refused: Rejected at once, nothing shown.
    int exec() override;
    // OK: both words checked and stored; the editor stays open on a refusal.
    void accept() override;
    // Cancel: every selector change undone.
    void reject() override;

    // The entered word addresses.
    virtual std::string GetLedWordAddress() const = 0;
    virtual std::string GetButtonWordAddress() const = 0;
    // The focus on a word's field, its text selected.
    virtual void FocusLedWord() = 0;
    virtual void FocusButtonWord() = 0;
    virtual bool UsesTagNames() const = 0;

    const TVQLedButtonEditing& Editing() const { return *editing_; }
    CLedCombo* LedSelector(int led) const { return leds_.at(static_cast<std::size_t>(led - 1)); }
    CButtonCombo* KeySelector(int key) const { return keys_.at(static_cast<std::size_t>(key - 1)); }

protected:
    CLedDlg(TVQProject& project, QWidget* parent);

    // The variant's word fields beside their captions.
    void PlaceWordFields(QWidget* ledWord, QWidget* buttonWord);
    // The base's opening, once the variant has built its fields: the selectors filled
    // from the panel's record (which is kept aside for Cancel).
    void Open();
    TVQProject& Project() const { return project_; }

private:
    TVQProject& project_;
    std::unique_ptr<TVQLedButtonEditing> editing_;
    QDialogButtonBox* buttons_ = nullptr;
    QGridLayout* ledLayout_ = nullptr;
    QGridLayout* keyLayout_ = nullptr;
    QGridLayout* wordLayout_ = nullptr;
    QLabel* ledWordCaption_ = nullptr;
    QLabel* buttonWordCaption_ = nullptr;
    std::array<CLedCombo*, 5> leds_{};
    std::array<CButtonCombo*, 5> keys_{};
};

}  // namespace vq
