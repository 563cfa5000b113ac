// Who the module says it is, and the help file that follows the application type.
#include <string>
#include <vector>

#include "DriverIdentity.h"
#include "MerrowFixture.h"

namespace vq::test {
namespace {

using ::testing::UnorderedElementsAreArray;
using MerrowIdentity = MerrowFixture;

TEST_F(MerrowIdentity, DataExportsAndDetails) {
    EXPECT_EQ(module_.MfgCode(), 34);
    EXPECT_EQ(module_.ModelCode(), 1);
    EXPECT_EQ(module_.ProtocolCode(), 0);
    EXPECT_EQ(module_.Name(), "Entivity (Think & Do)  Modbus - Rev D");

    ExpectDetails(module_.Details(), {.name = "Entivity (Think & Do)  Modbus - Rev D",
                                      .moduleName = "Think&Do_Modbus_RTU",
                                      .manufacturerId = 34,
                                      .modelId = 1,
                                      .protocolCode = 0,
                                      .manufacturerName = "Entivity (Think & Do)",
                                      .modelName = "",
                                      .protocolName = "Modbus",
                                      .helpFileName = "Merrow.hlp",
                                      .plcHelpContext = 0x30005,
                                      .dialogHelpContext = 0x30000,
                                      .addressLength = 5,
                                      .properties = {4, 2, 1, 1, 1, 0, 0}});
}

TEST_F(MerrowIdentity, ExportsNothingButItsInterface) {
    // No InitializeGlobalAttributeValues, RemoveTempPLCAttributeFile or resource module
    // exports, and no stray C++ symbol (a unique one would keep the module loaded).
    EXPECT_THAT(DefinedDynamicSymbols(module_.Path()), UnorderedElementsAreArray(DriverInterfaceSymbols()));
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
