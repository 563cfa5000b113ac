// The five LEDs and five function keys of models 1-4: the PLC words behind them, the
// LED modes and the button actions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "TVQTag.h"

namespace vq {

class TVQLedButtonSet {
public:
    static constexpr int kCount = 5;

    // LED modes.
    static constexpr std::int32_t kByButton = 0;
    static constexpr std::int32_t kByButtonFlash = 1;
    static constexpr std::int32_t kByPlc = 2;
    // Button actions.
    static constexpr std::int32_t kMomentary = 0;
    static constexpr std::int32_t kAlternate = 1;
    static constexpr std::int32_t kPanelSetPlcRelease = 2;

    // "By Button", "By Button & Flash", "By PLC"; empty for any other value.
    static std::string LedModeName(std::int32_t mode);
    // "Momentary", "Alternate", "Panel Set & PLC Release"; empty for any other value.
    static std::string ButtonActionName(std::int32_t action);

    explicit TVQLedButtonSet(const TVQProject* project = nullptr);

    // Every field: both words as tags, the LED modes and button actions pairwise.
    bool operator==(const TVQLedButtonSet& other) const = default;

    // Both words empty with value type Binary 16.
    void Reset();
    // Puts both words' value types back to Binary 16 (after a read).
    void HoldWordValueTypes();
    // n is 1-5; false (nothing changed) for any other n.
    bool SetLedMode(int n, std::int32_t mode);
    bool SetButtonAction(int n, std::int32_t action);
    // All five LED modes and button actions to 0.
    void ClearModes();

    // The LED mode word of the wire: mode 0 sets bit i, mode 1 bits i and i + 5, mode 2
    // neither (i = 0 for LED 1).
    std::uint16_t PackLedModes() const;
    // The inverse per LED; bit i + 5 alone leaves that LED's mode unchanged.
    void UnpackLedModes(std::uint16_t word);

    // For LED and key 1-5 in turn the LED mode and the button action, then the LED word
    // and the button word.
    void Write(TVQLineWriter& out) const;
    // Both words have value type Binary 16 afterwards whatever their records say.
    bool Read(TVQLineReader& in);

    // The LED word, then the button word.
    void VisitTags(const TVQTagVisitor& visit);
    void SetProject(const TVQProject* project);

    const TVQTag& LedWord() const { return ledWord_; }
    TVQTag& LedWord() { return ledWord_; }
    const TVQTag& ButtonWord() const { return buttonWord_; }
    TVQTag& ButtonWord() { return buttonWord_; }
    const std::array<std::int32_t, kCount>& LedModes() const { return ledModes_; }
    const std::array<std::int32_t, kCount>& ButtonActions() const { return buttonActions_; }
    // n is 1-5; 0 for any other n.
    std::int32_t LedMode(int n) const;
    std::int32_t ButtonAction(int n) const;

private:
    TVQTag ledWord_;
    TVQTag buttonWord_;
    std::array<std::int32_t, kCount> ledModes_{};
    std::array<std::int32_t, kCount> buttonActions_{};
};

}  // namespace vq
