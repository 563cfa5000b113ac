// The annunciator editor with the PLC address typed into a text field.
#pragma once

#include "CAnnunciatorDlg.h"

class QLineEdit;

namespace vq {

class CPLCAnnunciatorDlg : public CAnnunciatorDlg {
    Q_OBJECT

public:
    CPLCAnnunciatorDlg(TVQProject& project, QWidget* parent);

    std::string GetAnnunciatorAddress() const override;
    void ShowAnnunciatorTag(const TVQTag& tag) override;
    void FocusAnnunciatorAddress() override;
    bool UsesTagNames() const override { return false; }

    QLineEdit* AddressField() const { return address_; }

private:
    QLineEdit* address_ = nullptr;
};

}  // namespace vq
