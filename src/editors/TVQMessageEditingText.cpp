/*
 * Edits a message text in which data item positions and the decimal point are single marker bytes
 * among ordinary characters. Type, Erase and InsertMarker change the stored string directly, then
 * let PlaceDecimalPoint put the point back behind the last position of data item 1. The Edit they
 * return carries the new caret, whether the text changed and whether the point was lost, so the
 * caller can follow. SetDecimalPoint switches the point on or off outside such an edit.
 */
#include "TVQMessageEditingText.h"

#include <algorithm>

#include "model/TVQMessage.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

constexpr char kDecimalPoint = static_cast<char>(TVQMessage::kDecimalPointMarker);
constexpr char kData1 = static_cast<char>(TVQMessage::kData1Marker);

}  // namespace

TVQMessageEditingText::TVQMessageEditingText(std::string stored, int limit, bool markersAllowed)
    : stored_(std::move(stored)), limit_(limit), markersAllowed_(markersAllowed) {}

// Covers items 1 to 3 only; 0 means no marker. The decimal point, which ItemOf reports as 4, gets
// 0 here, so InsertMarker cannot insert it.
unsigned char TVQMessageEditingText::Marker(int item) {
    switch (item) {
        case 1:
            return TVQMessage::kData1Marker;
        case 2:
            return TVQMessage::kData2Marker;
        case 3:
            return TVQMessage::kData3Marker;
        default:
            return 0;
    }
}

int TVQMessageEditingText::ItemOf(unsigned char byte) {
    switch (byte) {
        case TVQMessage::kData1Marker:
            return 1;
        case TVQMessage::kData2Marker:
            return 2;
        case TVQMessage::kData3Marker:
            return 3;
        case TVQMessage::kDecimalPointMarker:
            return 4;
        default:
            return 0;
    }
}

int TVQMessageEditingText::Positions(const std::string& stored, int item) {
    const char marker = static_cast<char>(Marker(item));
    return marker == 0 ? 0 : static_cast<int>(std::count(stored.begin(), stored.end(), marker));
}

// The upper range stops short of the decimal point marker, so typed or pasted characters cannot
// bring in a second point.
bool TVQMessageEditingText::IsTypable(unsigned char c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c < TVQMessage::kDecimalPointMarker);
}

// Swaps bytes one for one, so a caret position in the shown text is the same position in the
// stored text. Two positions of item 2 show as "22".
std::string TVQMessageEditingText::Shown(const std::string& stored) {
    std::string shown = stored;
    for (char& c : shown) {
        const int item = ItemOf(static_cast<unsigned char>(c));
        if (item == 4) {
            c = '.';
        } else if (item != 0) {
            c = static_cast<char>('0' + item);
        }
    }
    return shown;
}

bool TVQMessageEditingText::HasDecimalPoint() const { return stored_.find(kDecimalPoint) != std::string::npos; }

unsigned char TVQMessageEditingText::At(int i) const {
    return i >= 0 && i < Length() ? static_cast<unsigned char>(stored_[static_cast<std::size_t>(i)]) : 0;
}

// True when position i splits a run of one item, or separates item 1 from its decimal point. At
// gives 0 beyond either end, so both ends of the text count as outside.
bool TVQMessageEditingText::InsideItem(int i) const {
    const int before = ItemOf(At(i - 1));
    const int after = ItemOf(At(i));
    if (before == 0 || after == 0) return false;
    return before == after || (before == 1 && after == 4);
}

int TVQMessageEditingText::Clamp(int position) const { return std::clamp(position, 0, Length()); }

TVQMessageEditingText::Edit TVQMessageEditingText::Type(int from, int to, const std::string& characters) {
    const bool had = HasDecimalPoint();
    Edit edit;
    from = Clamp(from);
    // A reversed range becomes empty: from 5 and to 3 give 5 and 5, and nothing is erased.
    to = std::max(from, Clamp(to));
    if (to > from) {
        // Without a point at or after from, find gives npos, which is not below to.
        const bool erasesPoint = stored_.find(kDecimalPoint, static_cast<std::size_t>(from)) <
                                 static_cast<std::size_t>(to);
        stored_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
        edit.changed = true;
        if (erasesPoint) edit.decimalPointRemoved = true;
    }
    edit.caret = from;
    std::string typed;
    for (const char c : characters) {
        if (IsTypable(static_cast<unsigned char>(c))) typed += c;
    }
    // Measured after the erase, so a full text still accepts as many characters as were selected.
    // It can be negative, because markers go by kMarkerLimit instead of limit_; hence the test
    // before the cast.
    const int room = limit_ - Length();
    if (!typed.empty() && room > 0 && !InsideItem(from)) {
        typed.resize(std::min(typed.size(), static_cast<std::size_t>(room)));
        stored_.insert(static_cast<std::size_t>(from), typed);
        edit.caret = from + static_cast<int>(typed.size());
        edit.changed = true;
    }
    // A point that was itself in the erased range stays gone.
    PlaceDecimalPoint(had && !edit.decimalPointRemoved, edit);
    return edit;
}

TVQMessageEditingText::Edit TVQMessageEditingText::Erase(int from, int to) { return Type(from, to, std::string()); }

TVQMessageEditingText::Edit TVQMessageEditingText::InsertMarker(int caret, int item) {
    Edit edit;
    caret = Clamp(caret);
    edit.caret = caret;
    const unsigned char marker = Marker(item);
    if (marker == 0 || !markersAllowed_ || Length() >= kMarkerLimit || Positions(stored_, item) >= kMaxPositions) {
        return edit;
    }
    // Another item's positions stay together; the item's own run may grow.
    const int before = ItemOf(At(caret - 1));
    // Item 1 may go between its last position and the point, since PlaceDecimalPoint then moves
    // the point behind the new one.
    if (InsideItem(caret) && before != item) return edit;
    const bool had = HasDecimalPoint();
    stored_.insert(stored_.begin() + caret, static_cast<char>(marker));
    edit.changed = true;
    edit.caret = caret + 1;
    PlaceDecimalPoint(had, edit);
    return edit;
}

// Switching on fails silently without a position of item 1 to follow, and with a message when the
// text is full.
bool TVQMessageEditingText::SetDecimalPoint(bool on) {
    if (!on) {
        stored_.erase(std::remove(stored_.begin(), stored_.end(), kDecimalPoint), stored_.end());
        return true;
    }
    if (HasDecimalPoint()) return true;
    const std::size_t last = stored_.rfind(kData1);
    if (last == std::string::npos) return false;
    if (Length() >= limit_) {
        MessageBox(kZ005, std::string(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    stored_.insert(last + 1, 1, kDecimalPoint);
    return true;
}

// Takes the point out and reinserts it, shifting the caret along. With "11." and item 1 inserted
// at the end, "11.1" with caret 4 becomes "111" with caret 3, then "111." with caret 4.
void TVQMessageEditingText::PlaceDecimalPoint(bool had, Edit& edit) {
    if (!had) return;
    const std::size_t point = stored_.find(kDecimalPoint);
    if (point != std::string::npos) {
        stored_.erase(point, 1);
        if (static_cast<int>(point) < edit.caret) --edit.caret;
    }
    const std::size_t last = stored_.rfind(kData1);
    // The last position of item 1 is gone, so the point goes too and the caller is told.
    if (last == std::string::npos) {
        edit.decimalPointRemoved = true;
        edit.changed = true;
        return;
    }
    const int at = static_cast<int>(last) + 1;
    stored_.insert(static_cast<std::size_t>(at), 1, kDecimalPoint);
    if (at <= edit.caret) ++edit.caret;
}

}  // namespace vq
