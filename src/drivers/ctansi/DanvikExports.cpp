// The exports of VQSeriesText_Danvik.dll, the Control Techniques Unidrive (ANSI) module.
// Each one hands over to the module object.
#include <cstdint>

#include "CtAnsiResources.h"
#include "TCtAnsiModule.h"
#include "vqdriver.h"

using vq::TCtAnsiModule;

// The data exports take their visibility from their declarations in vqdriver.h.
extern "C" {

const std::uint8_t Plc_Mfg_Code = vq::ctansi::kManufacturerId;
const std::uint8_t Plc_Model_Code = vq::ctansi::kModelId;
const std::uint8_t Plc_Protocol_code = vq::ctansi::kProtocolCode;
// A plain array, so the name is readable the moment the module is mapped.
const char Plc_Name[] = VQ_CTANSI_DISPLAY_NAME;

VQ_EXPORT bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, std::int32_t /*access*/,
                           std::int32_t dataType, std::int32_t /*flagA*/, std::int32_t /*flagB*/) {
    return TCtAnsiModule::Instance().ValidatePlc(info, text, dataType);
}

VQ_EXPORT bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, std::int32_t /*access*/,
                                     std::int32_t dataType, std::int32_t /*flagA*/, std::int32_t /*flagB*/) {
    return TCtAnsiModule::Instance().ValidatePlcWithOutMsg(info, text, dataType);
}

VQ_EXPORT bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char* /*spare*/) {
    return TCtAnsiModule::Instance().ReBuildAddress(info, text);
}

VQ_EXPORT bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char* /*spare*/) {
    return TCtAnsiModule::Instance().ReBuildAddressWithOutMsg(info, text);
}

VQ_EXPORT void PlcDetails(PLC_DETAILS* details) { TCtAnsiModule::Instance().PlcDetails(details); }

VQ_EXPORT bool IsAtrFileExist(const char* path) { return TCtAnsiModule::Instance().IsAtrFileExist(path); }

VQ_EXPORT bool IsAtrFileMatchingWithPLCDll(const char* path) {
    return TCtAnsiModule::Instance().IsAtrFileMatchingWithPLCDll(path);
}

VQ_EXPORT bool CreateAtrFileWithDefaultAttributes(const char* path) {
    return TCtAnsiModule::Instance().CreateAtrFileWithDefaultAttributes(path);
}

VQ_EXPORT bool LaunchObject(const char* path) { return TCtAnsiModule::Instance().LaunchObject(path); }

VQ_EXPORT bool LaunchObjectVqText(const char* path) { return TCtAnsiModule::Instance().LaunchObject(path); }

VQ_EXPORT std::int32_t CompareMapStrings(const std::uint8_t* a, const std::uint8_t* b) {
    return TCtAnsiModule::CompareMapStrings(a, b);
}

VQ_EXPORT void SetApplicationType(std::int32_t type) { TCtAnsiModule::Instance().SetApplicationType(type); }

// Nothing module-wide is kept in the attribute file of this PLC.
VQ_EXPORT bool InitializeGlobalAttributeValues(const char* /*path*/) { return true; }

VQ_EXPORT void RemoveTempPLCAttributeFile(void) {}

VQ_EXPORT bool LoadResourceDll(std::int32_t which) {
    return TCtAnsiModule::Instance().LoadResourceDll(which);
}

VQ_EXPORT bool UnloadResourceDll(void) { return TCtAnsiModule::Instance().UnloadResourceDll(); }

}  // extern "C"
