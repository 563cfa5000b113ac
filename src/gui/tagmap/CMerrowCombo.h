// A tag-name selector of the Think & Do editors: a drop-down list of the tag names of one
// tag table, sorted alphabetically, whose first entry is always the empty one. What it
// hands to its editor is the chosen tag name and its map entry.
#pragma once

#include <QComboBox>
#include <string>

namespace vq {

class TVQTagTable;

class CMerrowCombo : public QComboBox {
    Q_OBJECT

public:
    // The table must outlive the selector.
    CMerrowCombo(const TVQTagTable& table, QWidget* parent);

    // Empties the list, then the empty entry and every tag name of the table.
    void FillTagNames();
    // Selects the entry whose text is name exactly; none when there is none.
    void SelectTagName(const std::string& name);
    // The selected entry's text unless the first (empty) entry or nothing is selected.
    std::string GetSelectedTagName() const;
    // The table's map entry for the selected tag name; empty for the first entry or none.
    std::string GetSelectedMapEntry() const;
    // The editor's address text: tag name, TAB, map entry (a single TAB for none).
    std::string EnteredAddress() const;

private:
    const TVQTagTable& table_;
};

}  // namespace vq
