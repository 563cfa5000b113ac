// The module-wide entries and the resource module entries (what the module says it is
// lies in the driver table of tests/drivers).
#include <dlfcn.h>

#include "DanvikTestFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(DanvikTest, ModuleWideEntriesHaveNoEffect) {
    const std::string path = folder_.File("plc.atr");
    ASSERT_TRUE(WriteFileBytes(path, {1, 2, 3}));
    EXPECT_TRUE(module_.InitializeGlobalAttributeValues(path));
    EXPECT_TRUE(module_.InitializeGlobalAttributeValues(folder_.File("missing.atr")));
    module_.RemoveTempPLCAttributeFile();
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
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
