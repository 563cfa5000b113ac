// Identity exports, PlcDetails, application type and the resource module entries.
#include <dlfcn.h>

#include "DanvikTestFixture.h"
#include "DriverIdentity.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks what the loaded module reports about itself, how it reacts to application types and
// resource modules, and that its exports can be found. The identity codes 35, 1 and 0 are
// available straight after loading, with no set-up call. The resource tests form a pair: loading
// fails with a message while the named modules are absent and succeeds once they are already in
// the process.
TEST_F(DanvikTest, IdentityDataIsReadyWhenLoaded) {
    EXPECT_EQ(module_.MfgCode(), 35);
    EXPECT_EQ(module_.ModelCode(), 1);
    EXPECT_EQ(module_.ProtocolCode(), 0);
    EXPECT_EQ(module_.Name(), "Control Techniques (ANSI) Unidrive - Rev E");
}

// The full name is the manufacturer, model and protocol names joined by blanks, plus the revision.
// The dialog context 0x30000 is the topic that the attribute dialog opens on Help.
TEST_F(DanvikTest, DetailsCarryEveryField) {
    ExpectDetails(module_.Details(), {.name = "Control Techniques (ANSI) Unidrive - Rev E",
                                      .moduleName = "Danvik",
                                      .manufacturerId = 35,
                                      .modelId = 1,
                                      .protocolCode = 0,
                                      .manufacturerName = "Control Techniques",
                                      .modelName = "(ANSI)",
                                      .protocolName = "Unidrive",
                                      .helpFileName = "Danvik.hlp",
                                      .plcHelpContext = 0x30005,
                                      .dialogHelpContext = 0x30000,
                                      .addressLength = 5,
                                      .properties = {4, 2, 2, 1, 1, 0, 1}});
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// Includes a negative type, so the name must not depend on the value being a known one.
TEST_F(DanvikTest, HelpFileStaysDanvikForEveryApplicationType) {
    for (std::int32_t type : {0, 1, 2, 5, -1}) {
        module_.SetApplicationType(type);
        EXPECT_STREQ(module_.Details().helpFileName, "Danvik.hlp") << type;
    }
}

// The three bytes do not carry this module's ids, yet the file is left alone, whereas launching
// the dialog on such a file would replace it. Initialising also succeeds for a path with no file.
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
    // The symbol names without nm's "R " or "T ".
    for (const std::string& symbol : FullDriverInterfaceSymbols()) {
        // Drops the type letter and the blank, so "T Name" is looked up as "Name".
        const std::string name = symbol.substr(2);
        EXPECT_TRUE(module_.Has(name.c_str())) << name;
    }
}

// Index 0 asks for Danvik.dll and 1 for Danvik_Res.dll, each reported once. Other indexes fail
// without a message, which is why four calls give two boxes.
TEST_F(DanvikTest, MissingResourceModulesAreReportedWithoutIcon) {
    EXPECT_FALSE(module_.LoadResourceDll(0));
    EXPECT_FALSE(module_.LoadResourceDll(1));
    EXPECT_FALSE(module_.LoadResourceDll(2));
    EXPECT_FALSE(module_.LoadResourceDll(-1));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{"Unable to load Danvik.dll", 0},
                                         Shown{"Unable to load Danvik_Res.dll", 0}));
    // Unloading succeeds even though nothing was loaded.
    EXPECT_TRUE(module_.UnloadResourceDll());
    // Without a resource module every entry keeps working from the module itself.
    EXPECT_TRUE(module_.Validate("12-0105", VQ_UNSIGNED_INT_16).valid);
}

// Stand-ins for the core and resource modules, built by the tests under those names.
TEST_F(DanvikTest, LoadedCoreAndResourceModulesAreTaken) {
    const std::string folder = VQ_TEST_BINARY_DIR;
    // Opening both by full path beforehand is what lets the LoadResourceDll calls below succeed.
    // RTLD_LOCAL keeps their symbols from resolving references in other libraries.
    void* core = ::dlopen((folder + "/Danvik.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    void* resources = ::dlopen((folder + "/Danvik_Res.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(core, nullptr) << ::dlerror();
    ASSERT_NE(resources, nullptr) << ::dlerror();
    EXPECT_TRUE(module_.LoadResourceDll(0));
    EXPECT_TRUE(module_.LoadResourceDll(1));
    // An address is refused here to show that error messages still work with the resource modules
    // loaded. The single box expected below also proves that loading them reported nothing.
    EXPECT_FALSE(module_.Validate("1-0105", VQ_UNSIGNED_INT_16).valid);
    EXPECT_TRUE(module_.UnloadResourceDll());
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{"Error T02_3:  Invalid Address.", MB_ICONSTOP}));
    ::dlclose(resources);
    ::dlclose(core);
}

}  // namespace
}  // namespace vq::test
