// The state of the loaded Control Techniques module and what each of its exports does.
// One instance lives for as long as the module stays loaded.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "TVQAtrFile.h"
#include "TVQMessageSwitch.h"
#include "TVQResourceModule.h"
#include "vqdriver.h"

namespace vq {

class TCtAnsiModule {
public:
    TCtAnsiModule();

    static TCtAnsiModule& Instance();

    bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType);
    bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType);
    bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text);
    bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text);
    void PlcDetails(PLC_DETAILS* details) const;
    static std::int32_t CompareMapStrings(const std::uint8_t* a, const std::uint8_t* b);

    bool IsAtrFileExist(const char* path) const;
    bool IsAtrFileMatchingWithPLCDll(const char* path) const;
    bool CreateAtrFileWithDefaultAttributes(const char* path);
    bool LaunchObject(const char* path);

    void SetApplicationType(std::int32_t type);
    std::string HelpFileName() const { return helpFile_.load(); }

    bool LoadResourceDll(std::int32_t which);
    bool UnloadResourceDll();

private:
    // Shows the text of an address error code with the stop icon (while messages are on).
    void ShowAddressError(int code) const;
    static const char* AddressErrorText(int code);

    TVQMessageSwitch messages_;
    std::atomic<std::int32_t> appType_{0};
    std::atomic<const char*> helpFile_;
    TVQAtrFile format_;
    TVQResourceModule resources_;
};

}  // namespace vq
