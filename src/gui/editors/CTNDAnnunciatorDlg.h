// The annunciator editor with the word chosen by tag name from the project's tag table.
#pragma once

#include "CAnnunciatorDlg.h"

namespace vq {

class CMerrowCombo;

class CTNDAnnunciatorDlg : public CAnnunciatorDlg {
    Q_OBJECT

public:
    CTNDAnnunciatorDlg(TVQProject& project, QWidget* parent);

    std::string GetAnnunciatorAddress() const override;
    void ShowAnnunciatorTag(const TVQTag& tag) override;
    void FocusAnnunciatorAddress() override;
    bool UsesTagNames() const override { return true; }

    CMerrowCombo* AddressSelector() const { return address_; }

private:
    CMerrowCombo* address_ = nullptr;
};

}  // namespace vq
