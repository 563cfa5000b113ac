// Reads the address text a user typed for a Unidrive tag: "[GU-]MMPP" or "[GU-]MPP",
// G the group digit (1-9), U the unit digit (0-9), then menu and parameter.
#pragma once

#include <string_view>

#include "TCtAnsiAddress.h"
#include "plcutil/CSarvelFwd.h"

namespace vq {

class TCtAnsiAddressParser {
public:
    struct Result {
        int error = 0;            // address error code; 0 = accepted
        int conversionError = 0;  // number conversion code that led to the error, or 0
        bool unsupportedType = false;
        TCtAnsiAddress address;
    };

    explicit TCtAnsiAddressParser(CSarvel& sarvel) : sarvel_(sarvel) {}

    Result Parse(std::string_view text, int dataType) const;

    static bool IsSupportedDataType(int dataType);

private:
    bool ParsePrefix(std::string_view prefix, Result& result) const;
    bool ParseMenuAndParameter(std::string_view rest, Result& result) const;
    // One unsigned decimal number through the utility library; records its error code.
    bool ConvertNumber(std::string_view digits, unsigned& value, Result& result) const;

    CSarvel& sarvel_;
};

}  // namespace vq
