// The attribute dialog of the Control Techniques module: drive group and unit, baud rate,
// data time-out and the RS-485 two-wire choice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CVQAttributeDialog.h"
#include "TCtAnsiAttributes.h"

namespace vq {

class CCtAnsiAttributeDlg : public CVQAttributeDialog {
public:
    static constexpr long kMinGroup = 1;
    static constexpr long kMaxGroup = 9;
    static constexpr long kMinUnit = 1;
    static constexpr long kMaxUnit = 9;
    static constexpr long kMinTimeOut = 0;
    static constexpr long kMaxTimeOut = 28;
    // The label promises 1-40; values up to it only move the focus.
    static constexpr long kLabelMaxTimeOut = 40;

    // writeDefaults writes the module's default file (the module's own export, so an empty
    // path gives its message).
    CCtAnsiAttributeDlg(std::string path, const TVQAtrFile& format, const TVQMessageSwitch& messages,
                        int appType, std::string helpFile,
                        std::function<bool(const std::string&)> writeDefaults);

    static std::vector<std::uint8_t> Defaults();

protected:
    std::vector<std::uint8_t> DefaultAttributes() const override;
    bool WriteDefaultFile() override;
    bool CreatesMissingFile() const override { return true; }
    bool LoadAttributes(std::vector<std::uint8_t>& attributes) override;
    void BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) override;
    bool StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int& focusId) override;
    std::string ReadFailureText() const override;
    std::string WriteFailureText() const override;

private:
    void AddControls(FormDialog& form);
    void FillControls(FormDialog& form, const TCtAnsiAttributes& record);
    // Moves the focus to each field out of its range; true when the entries may be stored.
    static bool CheckRanges(const FormDialog& form, int& focusId);
    CSarvel MakeSarvel() const;

    int appType_;
    std::string helpFile_;
    std::function<bool(const std::string&)> writeDefaults_;
    bool readFailed_ = false;
};

}  // namespace vq
