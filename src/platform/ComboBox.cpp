/*
 * Keeps texts and data words in two parallel vectors, so an insertion or removal must touch both
 * at the same index. The selection is an index as well, and is shifted when entries before it come
 * or go, so that it stays on the same entry.
 */
#include "ComboBox.h"

namespace vq {

void ComboBox::ResetContent() {
    items_.clear();
    data_.clear();
    selection_ = -1;
}

int ComboBox::AddString(const std::string& text) {
    items_.push_back(text);
    data_.push_back(0);
    return GetCount() - 1;
}

int ComboBox::InsertString(int index, const std::string& text) {
    if (index == -1) {
        return AddString(text);
    }
    if (index < 0 || index > GetCount()) {
        return CB_ERR;
    }
    items_.insert(items_.begin() + index, text);
    data_.insert(data_.begin() + index, 0);
    // With entry 1 selected, inserting at 1 pushes it to 2 and the selection follows; inserting at
    // 2 leaves it alone.
    if (selection_ >= index) {
        ++selection_;
    }
    return index;
}

int ComboBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) {
        return CB_ERR;
    }
    items_.erase(items_.begin() + index);
    data_.erase(data_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return GetCount();
}

int ComboBox::SetCurSel(int index) {
    if (index < -1 || index >= GetCount()) {
        // Like the classic list: an invalid position clears the selection.
        selection_ = -1;
        return CB_ERR;
    }
    selection_ = index;
    // Clearing with -1 works but still returns CB_ERR, as for a refused position.
    return index == -1 ? CB_ERR : index;
}

std::string ComboBox::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<std::size_t>(index)] : std::string();
}

int ComboBox::FindStringExact(int start, const std::string& text) const {
    // The search begins one past start: -1 gives 0, 2 gives 3. It does not wrap, so starting from
    // the last entry finds nothing.
    const int first = start < -1 || start >= GetCount() ? 0 : start + 1;
    for (int i = first; i < GetCount(); ++i) {
        if (items_[static_cast<std::size_t>(i)] == text) {
            return i;
        }
    }
    return CB_ERR;
}

// A miss keeps the old selection, unlike an invalid position in SetCurSel.
int ComboBox::SelectString(const std::string& text) {
    const int found = FindStringExact(-1, text);
    if (found != CB_ERR) {
        selection_ = found;
    }
    return found;
}

int ComboBox::SetItemData(int index, std::uint32_t data) {
    if (index < 0 || index >= GetCount()) {
        return CB_ERR;
    }
    data_[static_cast<std::size_t>(index)] = data;
    return 0;
}

std::uint32_t ComboBox::GetItemData(int index) const {
    return index >= 0 && index < GetCount() ? data_[static_cast<std::size_t>(index)] : 0;
}

}  // namespace vq
