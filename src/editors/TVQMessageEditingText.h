// The message editor's text field without its widget: the text in stored form, where
// each digit position of a data item is its marker byte and a PLC-controlled decimal
// point is the 0xFC byte. Typing, erasing and the data item keys keep the rules of the
// field: the length limit, at most ten positions per item, no character typed inside an
// item's positions, and the decimal point directly after the last position of data
// item 1 (it goes with that last position).
#pragma once

#include <string>

namespace vq {

class TVQMessageEditingText {
public:
    // Characters the display line holds; a data item key is ignored at this length.
    static constexpr int kMarkerLimit = 20;
    // Positions one data item may take.
    static constexpr int kMaxPositions = 10;
    static constexpr const char* kZ005 = "Error Z005:  The Maximum message length has exceeded.";

    // What an edit did.
    struct Edit {
        bool changed = false;
        int caret = 0;
        // The decimal point position went (erased, or with the last data item 1
        // position): the decimal point box is unchecked.
        bool decimalPointRemoved = false;
    };

    // limit: 20, 19 for a folder; markersAllowed: false for a folder.
    TVQMessageEditingText(std::string stored, int limit, bool markersAllowed);

    const std::string& Stored() const { return stored_; }
    int Length() const { return static_cast<int>(stored_.size()); }
    int Limit() const { return limit_; }
    bool MarkersAllowed() const { return markersAllowed_; }

    // The characters replace [from, to) and go in at from as far as the limit allows;
    // characters that cannot be typed are left out. Nothing is typed between two
    // positions of one data item.
    Edit Type(int from, int to, const std::string& characters);
    // Removes [from, to).
    Edit Erase(int from, int to);
    // One position of data item item (1-3) at the caret: ignored at kMarkerLimit
    // characters, in a folder, at kMaxPositions positions of the item, or inside another
    // item's positions.
    Edit InsertMarker(int caret, int item);
    // Checks or unchecks the decimal point box: the position goes in directly after the
    // last data item 1 position, or out. A full text refuses it with Z005 (shown); so
    // does a text without data item 1 (said nothing: the box is not offered then).
    bool SetDecimalPoint(bool on);
    bool HasDecimalPoint() const;

    // The marker byte of data item item (1-3).
    static unsigned char Marker(int item);
    // 1-3 for a data item's marker byte, 4 for the decimal point, 0 for a character.
    static int ItemOf(unsigned char byte);
    static int Positions(const std::string& stored, int item);
    static bool HasItem(const std::string& stored, int item) { return Positions(stored, item) > 0; }
    // A character a message text may hold: printable, one byte (Latin-1), no marker.
    static bool IsTypable(unsigned char c);
    // The text as the lists show it: the positions as digits 1-3, the decimal point ".".
    static std::string Shown(const std::string& stored);

private:
    // After an edit: the decimal point back behind the last data item 1 position, or gone.
    void PlaceDecimalPoint(bool had, Edit& edit);
    // The byte at i, or 0 outside the text.
    unsigned char At(int i) const;
    // Inserting at position i would part two positions of one data item.
    bool InsideItem(int i) const;
    int Clamp(int position) const;

    std::string stored_;
    int limit_;
    bool markersAllowed_;
};

}  // namespace vq
