// The annunciator editor without its widgets: the PLC word whose bits light the three
// lamps of a VQ-M1P panel, and the bit patterns the screen explains. It edits the panel
// on the project's current port and refuses any panel that has no annunciator.
#pragma once

#include <array>
#include <string>

namespace vq {

class TVQPanel;
class TVQProject;

class TVQAnnunciatorEditing {
public:
    static constexpr const char* kTitle = "Annunciator Setup";
    static constexpr const char* kAddressCaption = "&PLC Read Word (Bits) :";
    static constexpr int kLamps = 3;
    // The four states of a lamp, as its two bits set them.
    enum class Colour { kOff, kRed, kGreen, kAmber };
    static constexpr int kPatterns = 4;

    // project must outlive the editing; usesTagNames: addresses come from tag-name
    // selectors, and their map entries are stored as they are.
    TVQAnnunciatorEditing(TVQProject& project, bool usesTagNames);

    // Only a VQ-M1P/VQ-M1PV panel on the current port has an annunciator.
    bool IsAvailable() const { return panel_ != nullptr; }
    TVQPanel* Panel() const { return panel_; }

    // "LAMP 1" ... "LAMP 3" for lamp 0-2.
    static std::string LampName(int lamp);
    // Pattern 0-3: both bits 0, the lower bit alone, the upper bit alone, both bits 1.
    static Colour PatternColour(int pattern);
    // The cell's label, "\nBIT0 = 1\nBIT1 = 0" and the like (lower bit first).
    static std::string CellText(int lamp, int pattern);

    // OK: the entered address checked as a read address of Binary 16 and stored in the
    // panel's annunciator word; the project is marked modified. False when the driver
    // refused it (its message shown): the editor stays open on the field.
    bool Ok(const std::string& entered);
    // The driver's help on address formats.
    void Help() const;

private:
    TVQProject& project_;
    const bool usesTagNames_;
    TVQPanel* panel_ = nullptr;
};

}  // namespace vq
