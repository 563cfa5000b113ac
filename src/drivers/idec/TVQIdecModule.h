// The IDEC Computer Link driver module: its identity, its state (message switch,
// application type, PLC model flag, resource module) and the work behind each export.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "TVQAtrFile.h"
#include "TVQMessageSwitch.h"
#include "TVQResourceModule.h"
#include "vqdriver.h"

namespace vq {

class TVQIdecModule {
public:
    static constexpr std::uint8_t kManufacturerId = 39;
    static constexpr std::uint8_t kModelId = 1;
    static constexpr std::uint8_t kProtocolCode = 0;
    static constexpr const char* kManufacturerName = "IDEC";
    static constexpr const char* kModelName = "";
    static constexpr const char* kProtocolName = "Computer Link";
    static constexpr const char* kRevisionText = " - Rev B";
    static constexpr const char* kRevisionLetter = "B";
    static constexpr const char* kModuleName = "Brisco";
    static constexpr const char* kHelpFile = "Brisco.hlp";
    static constexpr std::int32_t kPlcHelpContext = 0x30005;
    static constexpr std::int32_t kDialogHelpContext = 0x30000;

    // The one instance of the loaded module.
    static TVQIdecModule& Instance();

    TVQMessageSwitch& Messages() { return messages_; }
    TVQResourceModule& Resources() { return resources_; }
    const TVQAtrFile& AtrFormat() const { return atrFormat_; }

    std::int32_t ApplicationType() const { return applicationType_.load(); }
    void SetApplicationType(std::int32_t type);
    // The PLC model byte of the last attribute file read or written; the extended
    // MicroSmart ranges are accepted only while it is 1.
    bool IsMicroSmart() const;
    void SetPlcModel(std::uint8_t model) { plcModel_.store(model); }

    static std::string DisplayName();
    void FillDetails(PLC_DETAILS& details) const;

    bool Validate(PLC_ADDRESS_INFO* info, const char* text, std::int32_t dataType);
    bool Rebuild(PLC_ADDRESS_INFO* info, char* text);
    bool CreateDefaultFile(const char* path);
    bool LaunchDialog(const char* path);
    bool InitializeGlobals(const char* path);

private:
    TVQIdecModule();
    void ShowAddressError(int error, int conversionError);

    TVQMessageSwitch messages_;
    TVQResourceModule resources_;
    TVQAtrFile atrFormat_;
    std::atomic<std::int32_t> applicationType_{0};
    std::atomic<std::uint8_t> plcModel_{0};
};

}  // namespace vq
