#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

// The program finds the version module by file name in the installation folder and
// calls it by name, so the staged file must answer that way.
TEST(Relvox, StagedModuleReportsTheBuildVersion) {
    const std::string path = std::string(VQ_STAGE_DIR) + "/Relvox.dll";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Fn = const char* (*)();
    auto fn = reinterpret_cast<Fn>(dlsym(handle, "GetApplicationVersion"));
    ASSERT_NE(fn, nullptr);
    EXPECT_STREQ(fn(), VQ_PROJECT_VERSION);
    dlclose(handle);
}
