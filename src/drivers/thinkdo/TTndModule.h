// The module's state (message switch, application type) and the work behind each export.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "TVQAtrFile.h"
#include "TVQMessageSwitch.h"
#include "vqdriver.h"

namespace vq {

class TTndModule {
public:
    static TTndModule& Instance();

    TVQMessageSwitch& Messages() { return messages_; }
    const TVQAtrFile& AtrFormat() const { return atrFormat_; }

    void SetApplicationType(std::int32_t type) { applicationType_.store(type); }
    std::int32_t ApplicationType() const { return applicationType_.load(); }
    // "Merrow.hlp" for application type 0, "MerrowX.hlp" for any other.
    std::string HelpFileName() const;

    void FillDetails(PLC_DETAILS& details) const;
    bool Validate(PLC_ADDRESS_INFO& info, const char* text, std::int32_t access, std::int32_t dataType,
                  std::int32_t flagA, std::int32_t flagB);
    bool Rebuild(const PLC_ADDRESS_INFO& info, char* text);
    bool CreateDefaultFile(const char* path);
    bool LaunchDialog(const char* path);

private:
    TTndModule();

    TVQMessageSwitch messages_;
    std::atomic<std::int32_t> applicationType_{0};
    TVQAtrFile atrFormat_;
};

}  // namespace vq
