// Writes the canonical text of an encoded IDEC Computer Link address: [station "-"] type
// number ["/" bit], for instance "D100", "5-D2000", "D10/15", "M8157".
#pragma once

#include <string>

#include "TVQIdecAddress.h"

namespace vq {

class TVQIdecAddressBuilder {
public:
    // microSmart: the PLC model flag; only then are the extended ranges accepted.
    explicit TVQIdecAddressBuilder(bool microSmart) : microSmart_(microSmart) {}

    // True when the address is one the module can produce; Text() then holds it.
    bool Build(const TVQIdecAddress& address);

    const std::string& Text() const { return text_; }
    // The address error code of a failed Build (VQ_ADDR_ERR_*).
    int Error() const { return error_; }

private:
    bool Fail(int error);

    bool microSmart_;
    std::string text_;
    int error_ = 0;
};

}  // namespace vq
