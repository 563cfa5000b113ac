// The LED and button editor without its widgets: the five LED modes and key actions,
// changed in the panel's record at once and put back on Cancel, and the two PLC words
// checked on OK. It edits the panel on the project's current port (models 1-4).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/TVQLedButtonSet.h"

namespace vq {

class TVQPanel;
class TVQProject;

class TVQLedButtonEditing {
public:
    static constexpr const char* kTitle = "Buttons / LEDs";
    static constexpr const char* kLedWordCaption = "LED (Bit &Read) PLC Word:";
    static constexpr const char* kButtonWordCaption = "Buttons (Bit &Write) PLC Word:";

    // The field OK puts the focus on after a refusal.
    enum class Field { kNone, kLedWord, kButtonWord };
    struct Outcome {
        bool done = false;
        Field focus = Field::kNone;
    };

    // project must outlive the editing; usesTagNames: addresses come from tag-name
    // selectors, and their map entries are stored as they are. The panel's LED/button
    // set is kept aside for Cancel.
    TVQLedButtonEditing(TVQProject& project, bool usesTagNames);

    // A panel with LEDs and keys (models 1-4) is on the current port.
    bool IsAvailable() const { return panel_ != nullptr; }
    const TVQLedButtonSet& Record() const;

    // The selectors' entries: the LED modes and the button actions in value order.
    static std::array<std::string, 3> LedModeNames();
    static std::array<std::string, 3> ButtonActionNames();

    // A selector's change, stored in the record at once (n is 1-5).
    void SetLedMode(int n, std::int32_t mode);
    void SetButtonAction(int n, std::int32_t action);

    // OK: the LED word checked as a read address, then the button word as a read/write
    // address, both Binary 16; only when both pass are both stored (address information,
    // text, tag name) and the project marked modified. Otherwise the field to focus.
    Outcome Ok(const std::string& ledWord, const std::string& buttonWord);
    // Cancel: the words, modes and actions the record had when the editor opened.
    void Cancel();
    // The driver's help on address formats.
    void Help() const;

private:
    TVQProject& project_;
    const bool usesTagNames_;
    TVQPanel* panel_ = nullptr;
    TVQLedButtonSet saved_;
};

}  // namespace vq
