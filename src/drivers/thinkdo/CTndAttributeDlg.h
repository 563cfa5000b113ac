// "Think & Do Attributes": the PLC-side serial settings of the attribute file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CVQAttributeDialog.h"
#include "TTndDialogIds.h"
#include "plcutil/CSarvel.h"

namespace vq {

class CTndAttributeDlg : public CVQAttributeDialog {
public:
    CTndAttributeDlg(std::string path, const TVQAtrFile& format, const TVQMessageSwitch& messages,
                     int applicationType, std::string helpFile);

protected:
    std::vector<std::uint8_t> DefaultAttributes() const override;
    bool CreatesMissingFile() const override { return true; }
    bool LoadAttributes(std::vector<std::uint8_t>& attributes) override;
    void BuildForm(FormDialog& form, const std::vector<std::uint8_t>& attributes) override;
    bool StoreForm(FormDialog& form, std::vector<std::uint8_t>& attributes, int& focusId) override;
    bool ClosesOnWriteFailure() const override { return true; }
    std::string ReadFailureText() const override;
    std::string WriteFailureText() const override;
    // Attribute file messages are plain boxes, shown even while the module is quiet.
    void ShowFileMessage(const std::string& text) override;

private:
    static void AddList(FormDialog& form, int id, const std::string& label,
                        const std::vector<std::string>& texts, int selection);
    // The selected list position, 0 when nothing is selected.
    static int Selection(const FormDialog& form, int id);

    std::string helpFile_;
    CSarvel sarvel_;
};

}  // namespace vq
