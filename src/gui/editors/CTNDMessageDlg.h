// "Message edit" of a Think & Do project: each PLC address is chosen by its tag name from
// the current tag table. A selector hands over the tag name, a TAB and the map entry; the
// decimal point selector checks the decimal point box when a name is chosen and unchecks
// it for the empty entry.
#pragma once

#include <array>

#include "CMessageDlg.h"

namespace vq {

class CMerrowCombo;

class CTNDMessageDlg : public CMessageDlg {
    Q_OBJECT

public:
    // Edits the panel on the project's current port with the names of its tag table.
    CTNDMessageDlg(TVQProject& project, QWidget* parent);

    std::string GetData1Address() const override;
    std::string GetData2Address() const override;
    std::string GetData3Address() const override;
    std::string GetDecimalPointAddress() const override;
    void ShowData1Tag(const TVQTag& tag) override;
    void ShowData2Tag(const TVQTag& tag) override;
    void ShowData3Tag(const TVQTag& tag) override;
    void ShowDecimalPointTag(const TVQTag& tag) override;
    bool UsesTagNames() const override { return true; }

    // The selector of item 1-3 (4: the decimal point).
    CMerrowCombo* Selector(int item) const { return selectors_.at(static_cast<std::size_t>(item - 1)); }

private:
    void Show(int item, const TVQTag& tag);

    std::array<CMerrowCombo*, 4> selectors_{};
};

}  // namespace vq
