/*
 * Offers the names of a tag table in a drop-down list and turns the selection into a name, a map
 * entry or an address text. Index 0 is the empty entry and -1 means no selection; the getters
 * treat both as no tag. The list is a copy made by FillTagNames, which has to run before a name
 * can be selected and again when the table's names change, whereas map entries are looked up in
 * the table at each call.
 */
#include "CMerrowCombo.h"

#include <algorithm>
#include <vector>

#include "editors/TVQEnteredAddress.h"
#include "model/TVQTagTable.h"

namespace vq {

CMerrowCombo::CMerrowCombo(const TVQTagTable& table, QWidget* parent) : QComboBox(parent), table_(table) {
    setEditable(false);
    // Keeps the width at about 16 characters, so long tag names do not widen the editor.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
}

void CMerrowCombo::FillTagNames() {
    clear();
    std::vector<QString> names;
    for (const auto& [name, entry] : table_.GetEntries()) names.push_back(QString::fromStdString(name));
    // The list sorts alphabetically, as the names read, whatever their case.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    addItem(QString());
    for (const QString& name : names) addItem(name);
    // Qt selects the first item added to an empty combo box, so the selection is cleared
    // explicitly.
    setCurrentIndex(-1);
}

void CMerrowCombo::SelectTagName(const std::string& name) {
    // The list's exact search from its top: an empty name finds the empty first entry.
    setCurrentIndex(findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

std::string CMerrowCombo::GetSelectedTagName() const {
    return currentIndex() > 0 ? currentText().toStdString() : std::string();
}

std::string CMerrowCombo::GetSelectedMapEntry() const {
    if (currentIndex() <= 0) return std::string();
    const std::string* entry = table_.Find(currentText().toStdString());
    // The name may have left the table since the list was filled; the result is then empty.
    return entry != nullptr ? *entry : std::string();
}

std::string CMerrowCombo::EnteredAddress() const {
    return TVQEnteredAddress::Join(GetSelectedTagName(), GetSelectedMapEntry());
}

}  // namespace vq
