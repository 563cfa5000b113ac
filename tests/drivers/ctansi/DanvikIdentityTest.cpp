// Identity exports, PlcDetails, application type and the resource module entries.
#include <dlfcn.h>

#include "DanvikTestFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(DanvikTest, IdentityDataIsReadyWhenLoaded) {
    EXPECT_EQ(module_.MfgCode(), 35);
    EXPECT_EQ(module_.ModelCode(), 1);
    EXPECT_EQ(module_.ProtocolCode(), 0);
    EXPECT_EQ(module_.Name(), "Control Techniques (ANSI) Unidrive - Rev E");
}

TEST_F(DanvikTest, DetailsCarryEveryField) {
    const PLC_DETAILS details = module_.Details();
    EXPECT_STREQ(details.name, "Control Techniques (ANSI) Unidrive - Rev E");
    EXPECT_STREQ(details.moduleName, "Danvik");
    EXPECT_EQ(details.manufacturerId, 35);
    EXPECT_EQ(details.modelId, 1);
    EXPECT_EQ(details.protocolCode, 0);
    EXPECT_STREQ(details.manufacturerName, "Control Techniques");
    EXPECT_STREQ(details.modelName, "(ANSI)");
    EXPECT_STREQ(details.protocolName, "Unidrive");
    EXPECT_STREQ(details.helpFileName, "Danvik.hlp");
    EXPECT_EQ(details.plcHelpContext, 0x30005);
    EXPECT_EQ(details.dialogHelpContext, 0x30000);
    EXPECT_EQ(details.addressLength, 5);
    EXPECT_EQ(details.property1, 4);
    EXPECT_EQ(details.property2, 2);
    EXPECT_EQ(details.property3, 2);
    EXPECT_EQ(details.property4, 1);
    EXPECT_EQ(details.property5, 1);
    EXPECT_EQ(details.property6, 0);
    EXPECT_EQ(details.property7, 1);
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(DanvikTest, HelpFileStaysDanvikForEveryApplicationType) {
    for (std::int32_t type : {0, 1, 2, 5, -1}) {
        module_.SetApplicationType(type);
        EXPECT_STREQ(module_.Details().helpFileName, "Danvik.hlp") << type;
    }
}

TEST_F(DanvikTest, ModuleWideEntriesHaveNoEffect) {
    const std::string path = folder_.File("plc.atr");
    ASSERT_TRUE(WriteFileBytes(path, {1, 2, 3}));
    EXPECT_TRUE(module_.InitializeGlobalAttributeValues(path));
    EXPECT_TRUE(module_.InitializeGlobalAttributeValues(folder_.File("missing.atr")));
    module_.RemoveTempPLCAttributeFile();
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(DanvikTest, ExportsOnlyTheDriverInterface) {
    for (const char* name : {"Plc_Mfg_Code",
                             "Plc_Model_Code",
                             "Plc_Protocol_code",
                             "Plc_Name",
                             "ValidatePlc",
                             "ValidatePlcWithOutMsg",
                             "ReBuildAddress",
                             "ReBuildAddressWithOutMsg",
                             "PlcDetails",
                             "IsAtrFileExist",
                             "IsAtrFileMatchingWithPLCDll",
                             "CreateAtrFileWithDefaultAttributes",
                             "LaunchObject",
                             "LaunchObjectVqText",
                             "CompareMapStrings",
                             "SetApplicationType",
                             "InitializeGlobalAttributeValues",
                             "RemoveTempPLCAttributeFile",
                             "LoadResourceDll",
                             "UnloadResourceDll"}) {
        EXPECT_TRUE(module_.Has(name)) << name;
    }
}

TEST_F(DanvikTest, MissingResourceModulesAreReportedWithoutIcon) {
    EXPECT_FALSE(module_.LoadResourceDll(0));
    EXPECT_FALSE(module_.LoadResourceDll(1));
    EXPECT_FALSE(module_.LoadResourceDll(2));
    EXPECT_FALSE(module_.LoadResourceDll(-1));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{"Unable to load Danvik.dll", 0},
                                         Shown{"Unable to load Danvik_Res.dll", 0}));
    EXPECT_TRUE(module_.UnloadResourceDll());
    // Without a resource module every entry keeps working from the module itself.
    EXPECT_TRUE(module_.Validate("12-0105", VQ_UNSIGNED_INT_16).valid);
}

// Stand-ins for the core and resource modules, built by the tests under those names.
TEST_F(DanvikTest, LoadedCoreAndResourceModulesAreTaken) {
    const std::string folder = VQ_TEST_BINARY_DIR;
    void* core = ::dlopen((folder + "/Danvik.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* resources = ::dlopen((folder + "/Danvik_Res.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(core, nullptr) << ::dlerror();
    ASSERT_NE(resources, nullptr) << ::dlerror();
    EXPECT_TRUE(module_.LoadResourceDll(0));
    EXPECT_TRUE(module_.LoadResourceDll(1));
    EXPECT_FALSE(module_.Validate("1-0105", VQ_UNSIGNED_INT_16).valid);
    EXPECT_TRUE(module_.UnloadResourceDll());
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{"Error T02_3:  Invalid Address.", MB_ICONSTOP}));
    ::dlclose(resources);
    ::dlclose(core);
}

}  // namespace
}  // namespace vq::test
