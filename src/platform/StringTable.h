// A string resource table: texts by number, as a program or a module keeps its messages.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace vq {

class StringTable {
public:
    struct Entry {
        unsigned id;
        const char* text;
    };

    StringTable() = default;
    StringTable(std::initializer_list<Entry> entries);

    // Adds or replaces a text.
    void Add(unsigned id, std::string text);
    // The text of id, or nullptr when the table has none.
    const std::string* Find(unsigned id) const;
    // The text of id, or an empty text when the table has none.
    std::string Text(unsigned id) const;
    bool Contains(unsigned id) const { return Find(id) != nullptr; }
    std::size_t Size() const { return texts_.size(); }

private:
    std::map<unsigned, std::string> texts_;
};

}  // namespace vq
