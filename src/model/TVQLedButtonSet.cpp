/*
 * Holds five LED modes and five button actions in plain arrays beside two tags for the PLC words.
 * The mode array converts to and from one packed word, while the project file stores each mode and
 * action as its own number. Every path that may change the tags' value types, construction, reset
 * and reading, ends by setting them back. Callers number LEDs and keys from 1, the arrays from 0.
 */
#include "TVQLedButtonSet.h"

#include "TVQLineReader.h"
#include "TVQLineWriter.h"

namespace vq {

std::string TVQLedButtonSet::LedModeName(std::int32_t mode) {
    switch (mode) {
        case kByButton:
            return "By Button";
        case kByButtonFlash:
            return "By Button & Flash";
        case kByPlc:
            return "By PLC";
        default:
            return "";
    }
}

std::string TVQLedButtonSet::ButtonActionName(std::int32_t action) {
    switch (action) {
        case kMomentary:
            return "Momentary";
        case kAlternate:
            return "Alternate";
        case kPanelSetPlcRelease:
            return "Panel Set & PLC Release";
        default:
            return "";
    }
}

TVQLedButtonSet::TVQLedButtonSet(const TVQProject* project) : ledWord_(project), buttonWord_(project) {
    HoldWordValueTypes();
}

// Only the two words are emptied; modes and actions stay until ClearModes is called.
void TVQLedButtonSet::Reset() {
    ledWord_.Reset();
    buttonWord_.Reset();
    HoldWordValueTypes();
}

void TVQLedButtonSet::HoldWordValueTypes() {
    ledWord_.SetValueType(TVQTag::kBinary16);
    buttonWord_.SetValueType(TVQTag::kBinary16);
}

// Only n is checked. A mode outside the known three is stored as given and later packs like
// kByPlc, with neither bit set.
bool TVQLedButtonSet::SetLedMode(int n, std::int32_t mode) {
    if (n < 1 || n > kCount) return false;
    ledModes_[static_cast<std::size_t>(n - 1)] = mode;
    return true;
}

bool TVQLedButtonSet::SetButtonAction(int n, std::int32_t action) {
    if (n < 1 || n > kCount) return false;
    buttonActions_[static_cast<std::size_t>(n - 1)] = action;
    return true;
}

void TVQLedButtonSet::ClearModes() {
    ledModes_.fill(0);
    buttonActions_.fill(0);
}

// Modes 0, 1, 2, 0, 0 set bits 0, 1 and 6, 3, and 4, which gives 0x5B.
std::uint16_t TVQLedButtonSet::PackLedModes() const {
    unsigned word = 0;
    for (int i = 0; i < kCount; ++i) {
        const std::int32_t mode = ledModes_[static_cast<std::size_t>(i)];
        if (mode == kByButton) {
            word |= 1u << i;
        } else if (mode == kByButtonFlash) {
            word |= (1u << i) | (1u << (i + 5));
        }
    }
    return static_cast<std::uint16_t>(word);
}

void TVQLedButtonSet::UnpackLedModes(std::uint16_t word) {
    for (int i = 0; i < kCount; ++i) {
        const bool low = (word >> i) & 1u;
        const bool high = (word >> (i + 5)) & 1u;
        std::int32_t& mode = ledModes_[static_cast<std::size_t>(i)];
        if (low) {
            mode = high ? kByButtonFlash : kByButton;
        } else if (!high) {
            // With both bits clear the LED belongs to the PLC. A high bit alone, such as bit 7 for
            // LED 3, matches no branch and keeps the old mode, so the result can depend on what
            // was held before.
            mode = kByPlc;
        }
    }
}

// Read takes the fields in this same order, so the two must change together.
void TVQLedButtonSet::Write(TVQLineWriter& out) const {
    for (std::size_t i = 0; i < kCount; ++i) {
        out.WriteNumber(ledModes_[i]);
        out.WriteNumber(buttonActions_[i]);
    }
    ledWord_.WriteWord(out);
    buttonWord_.WriteWord(out);
}

bool TVQLedButtonSet::Read(TVQLineReader& in) {
    for (std::size_t i = 0; i < kCount; ++i) {
        // A failure here leaves the pairs already read in place. The words have not been touched
        // yet, so their value types need no restoring.
        if (!in.ReadInt32(ledModes_[i]) || !in.ReadInt32(buttonActions_[i])) return false;
    }
    const bool read = ledWord_.Read(in) && buttonWord_.Read(in);
    // Runs even when a word fails to read, since a partly read record may have changed its type.
    HoldWordValueTypes();
    return read;
}

void TVQLedButtonSet::VisitTags(const TVQTagVisitor& visit) {
    visit(ledWord_);
    visit(buttonWord_);
}

void TVQLedButtonSet::SetProject(const TVQProject* project) {
    ledWord_.SetProject(project);
    buttonWord_.SetProject(project);
}

std::int32_t TVQLedButtonSet::LedMode(int n) const {
    return n >= 1 && n <= kCount ? ledModes_[static_cast<std::size_t>(n - 1)] : 0;
}

std::int32_t TVQLedButtonSet::ButtonAction(int n) const {
    return n >= 1 && n <= kCount ? buttonActions_[static_cast<std::size_t>(n - 1)] : 0;
}

}  // namespace vq
