// Who the module says it is, and the help file that follows the application type.
#include <algorithm>
#include <string>
#include <vector>

#include "MerrowFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using MerrowIdentity = MerrowFixture;

TEST_F(MerrowIdentity, DataExportsAndDetails) {
    EXPECT_EQ(module_.MfgCode(), 34);
    EXPECT_EQ(module_.ModelCode(), 1);
    EXPECT_EQ(module_.ProtocolCode(), 0);
    EXPECT_EQ(module_.Name(), "Entivity (Think & Do)  Modbus - Rev D");

    const PLC_DETAILS d = module_.Details();
    EXPECT_STREQ(d.name, "Entivity (Think & Do)  Modbus - Rev D");
    EXPECT_STREQ(d.moduleName, "Think&Do_Modbus_RTU");
    EXPECT_EQ(d.manufacturerId, 34);
    EXPECT_EQ(d.modelId, 1);
    EXPECT_EQ(d.protocolCode, 0);
    EXPECT_STREQ(d.manufacturerName, "Entivity (Think & Do)");
    EXPECT_STREQ(d.modelName, "");
    EXPECT_STREQ(d.protocolName, "Modbus");
    EXPECT_STREQ(d.helpFileName, "Merrow.hlp");
    EXPECT_EQ(d.plcHelpContext, 0x30005);
    EXPECT_EQ(d.dialogHelpContext, 0x30000);
    EXPECT_EQ(d.addressLength, 5);
    EXPECT_EQ(d.property1, 4);
    EXPECT_EQ(d.property2, 2);
    EXPECT_EQ(d.property3, 1);
    EXPECT_EQ(d.property4, 1);
    EXPECT_EQ(d.property5, 1);
    EXPECT_EQ(d.property6, 0);
    EXPECT_EQ(d.property7, 0);
}

TEST_F(MerrowIdentity, ExportsNothingButItsInterface) {
    // No InitializeGlobalAttributeValues, RemoveTempPLCAttributeFile or resource module
    // exports, and no stray C++ symbol (a unique one would keep the module loaded).
    std::vector<std::string> symbols = DefinedDynamicSymbols(module_.Path());
    std::sort(symbols.begin(), symbols.end());
    EXPECT_THAT(symbols,
                ElementsAre("R Plc_Mfg_Code", "R Plc_Model_Code", "R Plc_Name", "R Plc_Protocol_code",
                            "T CompareMapStrings", "T CreateAtrFileWithDefaultAttributes", "T IsAtrFileExist",
                            "T IsAtrFileMatchingWithPLCDll", "T LaunchObject", "T LaunchObjectVqText",
                            "T PlcDetails", "T ReBuildAddress", "T ReBuildAddressWithOutMsg",
                            "T SetApplicationType", "T ValidatePlc", "T ValidatePlcWithOutMsg"));
}

TEST_F(MerrowIdentity, HelpFileFollowsTheApplicationTypeUntilReload) {
    struct Case {
        std::int32_t type;
        const char* help;
    };
    for (const Case c : {Case{2, "MerrowX.hlp"}, Case{0, "Merrow.hlp"}, Case{1, "MerrowX.hlp"},
                         Case{-1, "MerrowX.hlp"}, Case{0, "Merrow.hlp"}}) {
        module_.SetApplicationType(c.type);
        EXPECT_STREQ(module_.Details().helpFileName, c.help) << c.type;
    }
    module_.SetApplicationType(2);
    module_.Reload();
    ASSERT_TRUE(module_.IsLoaded());
    EXPECT_STREQ(module_.Details().helpFileName, "Merrow.hlp");
}

// The program loads and unloads the module many times; nothing may pin it in memory, or
// its state would outlive an unload.
TEST(MerrowLifetime, UnloadsCompletelyAfterUse) {
    const std::string path = DriverModule::StagedPath("Merrow.dll");
    {
        ScriptedHost host;
        ScopedHost scope(host);
        DriverModule module("Merrow.dll");
        ASSERT_TRUE(module.IsLoaded()) << module.Error();
        module.SetApplicationType(2);
        const AddressResult result = module.Validate("1-N5", VQ_UNSIGNED_INT_16);
        ASSERT_TRUE(result.valid);
        EXPECT_EQ(module.Rebuild(result.bytes), "1-N5");
        EXPECT_FALSE(module.Validate("1-X5", VQ_UNSIGNED_INT_16).valid);
        TempFolder folder;
        host.AnswerForm(ScriptedHost::Button::OK);
        EXPECT_TRUE(module.LaunchObject(folder.File("a.atr")));
    }
    void* stillLoaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(stillLoaded, nullptr);
    if (stillLoaded != nullptr) ::dlclose(stillLoaded);
}

}  // namespace
}  // namespace vq::test
