// Nothing keeps the module loaded after use (who it says it is lies in the driver table of
// tests/drivers).
#include <dlfcn.h>

#include <string>

#include "MerrowFixture.h"

namespace vq::test {
namespace {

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
