/*
 * Keeps texts in a map by number, where a later entry with the same id replaces the earlier one
 * and a null text is stored as empty.
 */
#include "StringTable.h"

#include <utility>

namespace vq {

StringTable::StringTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        Add(entry.id, entry.text != nullptr ? entry.text : "");
    }
}

void StringTable::Add(unsigned id, std::string text) { texts_[id] = std::move(text); }

// Map nodes stay put, so the pointer survives a later Add of another id.
const std::string* StringTable::Find(unsigned id) const {
    const auto found = texts_.find(id);
    return found != texts_.end() ? &found->second : nullptr;
}

std::string StringTable::Text(unsigned id) const {
    const std::string* text = Find(id);
    return text != nullptr ? *text : std::string();
}

}  // namespace vq
