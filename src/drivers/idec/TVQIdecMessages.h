// The message texts of the IDEC Computer Link module.
#pragma once

#include <string>

namespace vq {

class TVQIdecMessages {
public:
    // The text for an address error code (VQ_ADDR_ERR_*); T02_3 for any code without its own.
    static std::string AddressErrorText(int code);

    static constexpr const char* kAttributesNotSaved =
        "Error M03_7: Unable to save PLC attributes file (*.atr).";
    static constexpr const char* kAttributesNotOpened =
        "Error M02_5: Unable to open Attributes files (*.atr).";
};

}  // namespace vq
