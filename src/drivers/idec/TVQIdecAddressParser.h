// Checks an IDEC Computer Link address text for a tag data type and encodes it:
// [station "-"] type number ["/" bit], stopping at the first fault with its address error
// code (and the conversion error shown before it, if a number did not convert).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TVQIdecAddress.h"
#include "TVQIdecAddressType.h"

namespace vq {

class TVQIdecAddressParser {
public:
    // microSmart: the PLC model flag; only then are the extended ranges accepted.
    explicit TVQIdecAddressParser(bool microSmart) : microSmart_(microSmart) {}

    // True when text is a valid address for dataType (a tag data type code).
    bool Parse(std::string_view text, std::int32_t dataType);

    const TVQIdecAddress& Address() const { return address_; }
    std::int32_t Access() const { return access_; }
    bool Discrete() const { return discrete_; }
    // The address error code of a failed Parse (VQ_ADDR_ERR_*).
    int Error() const { return error_; }
    // The conversion error code to show before Error(), 0 when none.
    int ConversionError() const { return conversionError_; }

private:
    bool ParseStation(std::string_view text, std::size_t& position);
    bool ParseType(std::string_view text, std::size_t& position);
    bool ParseNumber(std::string_view text, std::size_t& position);
    bool CheckDataType(std::int32_t dataType);
    bool ParseBitPart(std::string_view text, std::size_t position, std::int32_t dataType);
    void SetResult();
    bool Fail(int error, int conversionError = 0);

    bool microSmart_;
    const TVQIdecAddressType* type_ = nullptr;
    std::uint32_t number_ = 0;
    TVQIdecAddress address_;
    std::int32_t access_ = 0;
    bool discrete_ = false;
    int error_ = 0;
    int conversionError_ = 0;
};

}  // namespace vq
