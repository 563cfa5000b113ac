/*
 * Loads a driver module from the staged tree and fills the public function pointers from its
 * exports. Any failure aborts, so a constructed object has all its pointers set. They point into
 * the loaded module and must not be called after the destructor has closed it.
 */
#include "FuzzDriverModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace vq::fuzz {

FuzzDriverModule::FuzzDriverModule(const std::string& fileName)
    : path_(std::string(VQ_STAGE_DIR) + "/dll/" + fileName) {
    // RTLD_NOW makes an unresolved function fail here instead of at its first call in the middle
    // of an input.
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path_.c_str(), ::dlerror());
        std::abort();
    }
    validatePlc = reinterpret_cast<VqValidatePlcFn>(Resolve("ValidatePlc"));
    validatePlcWithOutMsg = reinterpret_cast<VqValidatePlcWithOutMsgFn>(Resolve("ValidatePlcWithOutMsg"));
    reBuildAddress = reinterpret_cast<VqReBuildAddressFn>(Resolve("ReBuildAddress"));
    reBuildAddressWithOutMsg =
        reinterpret_cast<VqReBuildAddressWithOutMsgFn>(Resolve("ReBuildAddressWithOutMsg"));
    compareMapStrings = reinterpret_cast<VqCompareMapStringsFn>(Resolve("CompareMapStrings"));
    // Called once and not kept; the application type is set before the module is asked for its
    // details.
    reinterpret_cast<VqSetApplicationTypeFn>(Resolve("SetApplicationType"))(VQ_APP_TYPE_SCRIBON);
    PLC_DETAILS details{};
    reinterpret_cast<VqPlcDetailsFn>(Resolve("PlcDetails"))(&details);
    addressLength = details.addressLength;
}

FuzzDriverModule::~FuzzDriverModule() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* FuzzDriverModule::Resolve(const char* name) const {
    void* symbol = ::dlsym(handle_, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "%s lacks %s\n", path_.c_str(), name);
        std::abort();
    }
    return symbol;
}

}  // namespace vq::fuzz
