// A data type selector of the message editor: "BCD/Int 16", "Binary/Int 16",
// "BCD/Int 32", "Binary/Int 32", in that order; the position is the tag's value type.
#pragma once

#include <QComboBox>

namespace vq {

class CDataTypeComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CDataTypeComboBox(QWidget* parent);

    // The value type chosen (0 when none is).
    int DataType() const { return currentIndex() < 0 ? 0 : currentIndex(); }
    // A value type outside 0-3 shows the first entry.
    void SetDataType(int valueType);
};

}  // namespace vq
