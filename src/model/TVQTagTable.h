// A Think & Do tag map as the project keeps it: tag name to map entry, ordered byte
// by byte on the names, and the map file's two header lines.
#pragma once

#include <map>
#include <string>

namespace vq {

class TVQTagTable {
public:
    // std::string orders as unsigned bytes, which is the order the map wants.
    using Entries = std::map<std::string, std::string>;

    TVQTagTable() = default;

    // No entries, empty headers.
    void Clear();
    // No entries; the headers stay.
    void ClearEntries() { entries_.clear(); }
    // Adds or replaces the map entry of name.
    void Set(const std::string& name, const std::string& mapEntry);
    // The map entry of name, or null.
    const std::string* Find(const std::string& name) const;

    const Entries& GetEntries() const { return entries_; }
    bool IsEmpty() const { return entries_.empty(); }
    const std::string& FirstHeader() const { return firstHeader_; }
    void SetFirstHeader(const std::string& text) { firstHeader_ = text; }
    const std::string& SecondHeader() const { return secondHeader_; }
    void SetSecondHeader(const std::string& text) { secondHeader_ = text; }

private:
    Entries entries_;
    std::string firstHeader_;
    std::string secondHeader_;
};

}  // namespace vq
