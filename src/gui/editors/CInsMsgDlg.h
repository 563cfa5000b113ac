// "Insert Message": the number of a PLC message inserted into a gap of the list. A number
// outside the gap is refused (M005) and the proposed number comes back.
#pragma once

#include <QDialog>
#include <optional>

#include "editors/TVQMessageEditing.h"

class QLineEdit;

namespace vq {

class CInsMsgDlg : public QDialog {
    Q_OBJECT

public:
    CInsMsgDlg(const TVQMessageEditing::InsertPrompt& prompt, QWidget* parent);

    // The accepted number; nothing on Cancel.
    std::optional<int> Ask();
    QLineEdit* NumberField() const { return number_; }

    void accept() override;

private:
    TVQMessageEditing::InsertPrompt prompt_;
    QLineEdit* number_ = nullptr;
    std::optional<int> accepted_;
};

}  // namespace vq
