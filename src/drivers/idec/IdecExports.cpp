// The exports of the IDEC Computer Link module (vqdriver.h); each hands over to the module.
#include "TVQAtrFile.h"
#include "TVQIdecAddress.h"
#include "TVQIdecModule.h"
#include "vqdriver.h"

using vq::TVQIdecModule;

extern "C" {

const uint8_t Plc_Mfg_Code = TVQIdecModule::kManufacturerId;
const uint8_t Plc_Model_Code = TVQIdecModule::kModelId;
const uint8_t Plc_Protocol_code = TVQIdecModule::kProtocolCode;
// Manufacturer, model (empty), protocol and revision: the name is ready at load time.
const char Plc_Name[] =
    "IDEC"
    " "
    ""
    " "
    "Computer Link"
    " - Rev B";

bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, int32_t, int32_t dataType, int32_t, int32_t) {
    return TVQIdecModule::Instance().Validate(info, text, dataType);
}

// The quiet variants call the module directly, never through an exported name that another
// loaded object could interpose.
bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, int32_t, int32_t dataType, int32_t,
                           int32_t) {
    vq::TVQMessageSwitch::Quiet quiet(TVQIdecModule::Instance().Messages());
    return TVQIdecModule::Instance().Validate(info, text, dataType);
}

bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char*) {
    return TVQIdecModule::Instance().Rebuild(info, text);
}

bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char*) {
    vq::TVQMessageSwitch::Quiet quiet(TVQIdecModule::Instance().Messages());
    return TVQIdecModule::Instance().Rebuild(info, text);
}

void PlcDetails(PLC_DETAILS* details) {
    if (details != nullptr) {
        TVQIdecModule::Instance().FillDetails(*details);
    }
}

bool IsAtrFileExist(const char* path) { return path != nullptr && vq::TVQAtrFile::Exists(path); }

bool IsAtrFileMatchingWithPLCDll(const char* path) {
    return path != nullptr && TVQIdecModule::Instance().AtrFormat().Matches(path);
}

bool CreateAtrFileWithDefaultAttributes(const char* path) {
    return TVQIdecModule::Instance().CreateDefaultFile(path);
}

bool LaunchObject(const char* path) { return TVQIdecModule::Instance().LaunchDialog(path); }

bool LaunchObjectVqText(const char* path) { return TVQIdecModule::Instance().LaunchDialog(path); }

int32_t CompareMapStrings(const uint8_t* a, const uint8_t* b) {
    if (a == nullptr || b == nullptr) {
        // A missing address sorts first.
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    return vq::TVQIdecAddress::Compare(vq::TVQIdecAddress::Decode(a), vq::TVQIdecAddress::Decode(b));
}

void SetApplicationType(int32_t type) { TVQIdecModule::Instance().SetApplicationType(type); }

bool InitializeGlobalAttributeValues(const char* path) {
    return TVQIdecModule::Instance().InitializeGlobals(path);
}

void RemoveTempPLCAttributeFile(void) {}

bool LoadResourceDll(int32_t which) { return TVQIdecModule::Instance().Resources().Load(which); }

bool UnloadResourceDll(void) { return TVQIdecModule::Instance().Resources().Unload(); }

}  // extern "C"
