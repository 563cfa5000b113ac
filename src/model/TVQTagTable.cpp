/*
 * Keeps map entries by name; setting a known name replaces its entry.
 */
#include "TVQTagTable.h"

namespace vq {

void TVQTagTable::Clear() {
    entries_.clear();
    firstHeader_.clear();
    secondHeader_.clear();
}

void TVQTagTable::Set(const std::string& name, const std::string& mapEntry) { entries_[name] = mapEntry; }

// The pointer leads into the table, so it is valid only until Clear.
const std::string* TVQTagTable::Find(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() ? &it->second : nullptr;
}

}  // namespace vq
