// The attribute dialog of the IDEC Computer Link module, "IDEC Computer Link Attributes".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CVQAttributeDialog.h"

namespace vq {

class TVQIdecModule;

// Supplies the IDEC-specific steps of CVQAttributeDialog: default bytes, form layout, storing and
// failure texts. The module lends its file format, message switch and application type, and
// receives the PLC model.
class CIdecAttributeDlg : public CVQAttributeDialog {
public:
    // Control ids of the form.
    enum ControlId : int {
        // StoreForm finds the controls by these ids, so each must be unique within the form.
        kRevisionLabel = 1,
        kRevision,
        kStation,
        kBaudRate,
        kWiring,
        kDataLength,
        kParity,
        kStopBits,
        kTimeOut,
        kTimeOutUnit,
        kPollTime,
        kPollTimeUnit,
        kPlcModel,
    };
    static constexpr const char* kTitle = "IDEC Computer Link Attributes";

    CIdecAttributeDlg(std::string path, TVQIdecModule& module);

protected:
    std::vector<std::uint8_t> DefaultAttributes() const override;
    bool WriteDefaultFile() override;
    void OnLoaded(const std::vector<std::uint8_t>& attributes) override;
    void BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) override;
    // Always returns true and leaves focusId untouched, since the lists and number limits already
    // bound the input.
    bool StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int& focusId) override;
    void OnWritten(const std::vector<std::uint8_t>& attributes) override;
    std::string ReadFailureText() const override;
    std::string WriteFailureText() const override;

private:
    void AddLists(FormDialog& form, const std::vector<std::uint8_t>& attributes);

    // Not owned; it must stay alive as long as the dialog.
    TVQIdecModule& module_;
};

}  // namespace vq
