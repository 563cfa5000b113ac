// A staged driver module loaded with dlopen, as the program loads it, with the address
// exports resolved under their vqdriver.h pointer types.
#pragma once

#include <string>

#include "drivers/common/vqdriver.h"

namespace vq::fuzz {

class FuzzDriverModule {
public:
    // Loads dll/<fileName> of the staged tree; aborts when it cannot (no input could
    // then say anything).
    explicit FuzzDriverModule(const std::string& fileName);
    ~FuzzDriverModule();
    FuzzDriverModule(const FuzzDriverModule&) = delete;
    FuzzDriverModule& operator=(const FuzzDriverModule&) = delete;

    VqValidatePlcFn validatePlc = nullptr;
    VqValidatePlcWithOutMsgFn validatePlcWithOutMsg = nullptr;
    VqReBuildAddressFn reBuildAddress = nullptr;
    VqReBuildAddressWithOutMsgFn reBuildAddressWithOutMsg = nullptr;
    VqCompareMapStringsFn compareMapStrings = nullptr;
    // The encoded address length the module reports.
    int addressLength = 0;

private:
    void* Resolve(const char* name) const;

    std::string path_;
    void* handle_ = nullptr;
};

}  // namespace vq::fuzz
