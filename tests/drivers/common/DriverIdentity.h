// Test support for what every driver module says it is: the fields of PlcDetails and the
// exports of the driver interface.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/common/vqdriver.h"

namespace vq::test {

// Every field of PlcDetails, as a module is expected to fill it in.
struct ExpectedDetails {
    const char* name;
    const char* moduleName;
    std::int32_t manufacturerId;
    std::int32_t modelId;
    std::int32_t protocolCode;
    const char* manufacturerName;
    const char* modelName;
    const char* protocolName;
    const char* helpFileName;
    std::int32_t plcHelpContext;
    std::int32_t dialogHelpContext;
    std::int32_t addressLength;
    std::int32_t properties[7];
};

inline void ExpectDetails(const PLC_DETAILS& details, const ExpectedDetails& expected) {
    EXPECT_STREQ(details.name, expected.name);
    EXPECT_STREQ(details.moduleName, expected.moduleName);
    EXPECT_EQ(details.manufacturerId, expected.manufacturerId);
    EXPECT_EQ(details.modelId, expected.modelId);
    EXPECT_EQ(details.protocolCode, expected.protocolCode);
    EXPECT_STREQ(details.manufacturerName, expected.manufacturerName);
    EXPECT_STREQ(details.modelName, expected.modelName);
    EXPECT_STREQ(details.protocolName, expected.protocolName);
    EXPECT_STREQ(details.helpFileName, expected.helpFileName);
    EXPECT_EQ(details.plcHelpContext, expected.plcHelpContext);
    EXPECT_EQ(details.dialogHelpContext, expected.dialogHelpContext);
    EXPECT_EQ(details.addressLength, expected.addressLength);
    EXPECT_EQ(details.property1, expected.properties[0]);
    EXPECT_EQ(details.property2, expected.properties[1]);
    EXPECT_EQ(details.property3, expected.properties[2]);
    EXPECT_EQ(details.property4, expected.properties[3]);
    EXPECT_EQ(details.property5, expected.properties[4]);
    EXPECT_EQ(details.property6, expected.properties[5]);
    EXPECT_EQ(details.property7, expected.properties[6]);
}

// The exports every module has, as nm lists them: data ("R") and functions ("T").
inline std::vector<std::string> DriverInterfaceSymbols() {
    return {
        "R Plc_Mfg_Code",
        "R Plc_Model_Code",
        "R Plc_Protocol_code",
        "R Plc_Name",
        "T ValidatePlc",
        "T ValidatePlcWithOutMsg",
        "T ReBuildAddress",
        "T ReBuildAddressWithOutMsg",
        "T PlcDetails",
        "T IsAtrFileExist",
        "T IsAtrFileMatchingWithPLCDll",
        "T CreateAtrFileWithDefaultAttributes",
        "T LaunchObject",
        "T LaunchObjectVqText",
        "T CompareMapStrings",
        "T SetApplicationType",
    };
}

// The interface with the module-wide settings and resource module entries as well.
inline std::vector<std::string> FullDriverInterfaceSymbols() {
    std::vector<std::string> symbols = DriverInterfaceSymbols();
    symbols.insert(symbols.end(), {"T InitializeGlobalAttributeValues", "T RemoveTempPLCAttributeFile",
                                   "T LoadResourceDll", "T UnloadResourceDll"});
    return symbols;
}

}  // namespace vq::test
