// The exports of Merrow.dll, the Think & Do Modbus RTU driver module.
#include "TTndEncodedAddress.h"
#include "TTndIdentity.h"
#include "TTndModule.h"
#include "TVQAtrFile.h"
#include "vqdriver.h"

using vq::TTndModule;

extern "C" {

// Exported by their declarations in vqdriver.h. Plc_Name is ready at load: the program
// reads it before calling anything.
extern const uint8_t Plc_Mfg_Code = vq::tnd::kManufacturerId;
extern const uint8_t Plc_Model_Code = vq::tnd::kModelId;
extern const uint8_t Plc_Protocol_code = vq::tnd::kProtocolCode;
// An array that is constexpr, not a pointer, lets the static_assert at the end check the text at
// compile time; extern gives the constant external linkage, which C++ constants lack by default.
extern constexpr char Plc_Name[] = "Entivity (Think & Do)  Modbus - Rev D";

VQ_EXPORT bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t access, int32_t dataType,
                           int32_t flagA, int32_t flagB) {
    if (info == nullptr || text == nullptr) return false;
    return TTndModule::Instance().Validate(*info, text, access, dataType, flagA, flagB);
}

VQ_EXPORT bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, int32_t access,
                                     int32_t dataType, int32_t flagA, int32_t flagB) {
    // The guard works on the module's one shared message switch and lasts until the function
    // returns, so it covers the whole nested call.
    vq::TVQMessageSwitch::Quiet quiet(TTndModule::Instance().Messages());
    return ValidatePlc(info, text, access, dataType, flagA, flagB);
}

// The size of text is not passed in, so the caller must supply a buffer with room for the rebuilt
// address. The third parameter is ignored.
VQ_EXPORT bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char*) {
    if (info == nullptr || text == nullptr) return false;
    return TTndModule::Instance().Rebuild(*info, text);
}

VQ_EXPORT bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char* spare) {
    vq::TVQMessageSwitch::Quiet quiet(TTndModule::Instance().Messages());
    return ReBuildAddress(info, text, spare);
}

VQ_EXPORT void PlcDetails(PLC_DETAILS* details) {
    if (details != nullptr) TTndModule::Instance().FillDetails(*details);
}

VQ_EXPORT bool IsAtrFileExist(const char* path) { return path != nullptr && vq::TVQAtrFile::Exists(path); }

VQ_EXPORT bool IsAtrFileMatchingWithPLCDll(const char* path) {
    return path != nullptr && TTndModule::Instance().AtrFormat().Matches(path);
}

VQ_EXPORT bool CreateAtrFileWithDefaultAttributes(const char* path) {
    return TTndModule::Instance().CreateDefaultFile(path);
}

VQ_EXPORT bool LaunchObject(const char* path) { return TTndModule::Instance().LaunchDialog(path); }

VQ_EXPORT bool LaunchObjectVqText(const char* path) { return TTndModule::Instance().LaunchDialog(path); }

// Each pointer must give five readable bytes. The offset is read high byte first, so 1,3,0,5,0
// (offset 5) sorts before 1,3,1,0,0 (offset 256) and gives -1. A null argument gives 0, the same
// result as equal addresses.
VQ_EXPORT int32_t CompareMapStrings(const uint8_t* a, const uint8_t* b) {
    if (a == nullptr || b == nullptr) return 0;
    return vq::TTndEncodedAddress::Compare(vq::TTndEncodedAddress::FromBytes(a),
                                           vq::TTndEncodedAddress::FromBytes(b));
}

VQ_EXPORT void SetApplicationType(int32_t type) { TTndModule::Instance().SetApplicationType(type); }

}  // extern "C"

// Stops the build when the name above breaks the display name rule.
static_assert(vq::tnd::IsDisplayName(Plc_Name));
