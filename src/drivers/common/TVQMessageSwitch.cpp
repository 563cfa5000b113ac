/*
 * Puts the message switch in front of the message boxes and turns conversion error codes into
 * texts. ShowConversionError goes through Show, so the switch silences it too.
 */
#include "TVQMessageSwitch.h"

#include "platform/UiHost.h"

namespace vq {

int TVQMessageSwitch::Show(const std::string& text, unsigned flags) const {
    // While the switch is off, callers get the same answer as from a pressed OK.
    if (!IsOn()) {
        return IDOK;
    }
    return MessageBox(text, std::string(), flags);
}

void TVQMessageSwitch::ShowConversionError(int code) const {
    const std::string text = ConversionErrorText(code);
    // A code outside the list, such as 0 or 9, has no text and shows no box.
    if (!text.empty()) {
        Show(text, MB_ICONSTOP);
    }
}

std::string TVQMessageSwitch::ConversionErrorText(int code) {
    switch (code) {
        case 1:
            return "Number is not entered.";
        case 2:
            return "The number is not a signed value.";
        case 3:
            return "The number is out of range.";
        case 4:
            return "The number is not a BCD value.";
        case 5:
            return "The number is not a hex value.";
        case 6:
            return "The number is not an octal value.";
        case 7:
            return "The number is not an unsigned value.";
        case 8:
            return "The number is an empty string";
        default:
            return std::string();
    }
}

}  // namespace vq
