// One message slot read back: a set-point row on a VQ-S1, a standard message on the
// other models, or an empty slot (message number 0).
#pragma once

#include <array>
#include <string>

#include "TVQXResp.h"
#include "model/TVQMessage.h"

namespace vq {

class TVQPanel;

class TVQMsgResp : public TVQXResp {
public:
    static constexpr std::uint8_t kOpcode = 180;
    static constexpr std::uint8_t kEmptySlot = 0xFF;

    // The message is made for the panel (which decides the layout by its model) but not
    // added to it.
    TVQMsgResp(std::span<const std::uint8_t> frame, const TVQPanel* panel);

    // An empty slot needs only its marker; a filled one the whole layout.
    static bool IsComplete(std::span<const std::uint8_t> frame, bool setPointPanel);

    bool IsEmptySlot() const { return At(9) == kEmptySlot; }
    const TVQMessage& Message() const { return message_; }
    TVQMessage& Message() { return message_; }

    // The stored form of a standard message text: codes back to marker bytes (with a
    // PLC-controlled decimal point, a code that occurs twice marks it), without the
    // folder's "+" and without trailing spaces.
    static std::string DecodeText(const std::array<std::uint8_t, 20>& wire, bool folder, bool plcDecimalPoint);
    // A text as a panel holds it, made storable: line breaks and marker bytes become spaces.
    static std::string PlainPanelText(std::string text);

private:
    void DecodeSetPoint();
    void DecodeStandard();

    TVQMessage message_;
};

}  // namespace vq
