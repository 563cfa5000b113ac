// "Message edit" with PLC addresses typed into text fields.
#pragma once

#include <array>

#include "CMessageDlg.h"

class QLineEdit;

namespace vq {

class CPLCMessageDlg : public CMessageDlg {
    Q_OBJECT

public:
    // Edits the panel on the project's current port.
    CPLCMessageDlg(TVQProject& project, QWidget* parent);

    std::string GetData1Address() const override;
    std::string GetData2Address() const override;
    std::string GetData3Address() const override;
    std::string GetDecimalPointAddress() const override;
    void ShowData1Tag(const TVQTag& tag) override;
    void ShowData2Tag(const TVQTag& tag) override;
    void ShowData3Tag(const TVQTag& tag) override;
    void ShowDecimalPointTag(const TVQTag& tag) override;
    bool UsesTagNames() const override { return false; }

    // The field of item 1-3 (4: the decimal point).
    QLineEdit* Field(int item) const { return fields_.at(static_cast<std::size_t>(item - 1)); }

private:
    std::string Entered(int item) const;
    void Show(int item, const TVQTag& tag);

    std::array<QLineEdit*, 4> fields_{};
};

}  // namespace vq
