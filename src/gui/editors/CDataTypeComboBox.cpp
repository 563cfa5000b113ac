/*
 * Lists the data types so that an entry's index is the value type itself, with index 0 as the
 * fallback.
 */
#include "CDataTypeComboBox.h"

#include "editors/TVQMessageEditing.h"

namespace vq {

CDataTypeComboBox::CDataTypeComboBox(QWidget* parent) : QComboBox(parent) {
    for (const char* name : TVQMessageEditing::kDataTypes) addItem(QString::fromLatin1(name));
    setCurrentIndex(0);
}

void CDataTypeComboBox::SetDataType(int valueType) {
    setCurrentIndex(valueType >= 0 && valueType < count() ? valueType : 0);
}

}  // namespace vq
