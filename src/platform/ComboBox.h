// A drop-down list as the form dialogs and the utility library's list helpers use it:
// texts in order, one selection (-1 = none), an item data word per entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class ComboBox {
public:
    static constexpr int CB_ERR = -1;

    void ResetContent();
    // Appends a text; returns its position.
    int AddString(const std::string& text);
    // Inserts at a position (-1 = end); returns the position or CB_ERR.
    int InsertString(int index, const std::string& text);
    // Removes an entry; returns the remaining count or CB_ERR.
    int DeleteString(int index);
    int GetCount() const { return static_cast<int>(items_.size()); }
    int GetCurSel() const { return selection_; }
    // Selects a position (-1 clears); returns the position or CB_ERR when out of range.
    int SetCurSel(int index);
    // Text at a position; empty when out of range.
    std::string GetLBText(int index) const;
    // Position of the first entry whose text equals text exactly, searching after start
    // (-1 = from the beginning); CB_ERR when none.
    int FindStringExact(int start, const std::string& text) const;
    // Selects the first entry equal to text; returns its position or CB_ERR.
    int SelectString(const std::string& text);
    int SetItemData(int index, std::uint32_t data);
    std::uint32_t GetItemData(int index) const;
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
    std::vector<std::uint32_t> data_;
    int selection_ = -1;
};

}  // namespace vq
