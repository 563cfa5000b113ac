#include "TVQResourceModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ScriptedHost.h"

namespace vq {
namespace {

using ::testing::IsEmpty;

class ResourceModuleTest : public ::testing::Test {
protected:
    ScriptedHost host_;
    ScopedHost installed_{host_};
    TVQMessageSwitch messages_;
};

TEST_F(ResourceModuleTest, OnlyZeroAndOneAreKnown) {
    TVQResourceModule resources("libc.so.6", "libc.so.6", messages_);
    EXPECT_FALSE(resources.Load(2));
    EXPECT_FALSE(resources.Load(-1));
    EXPECT_FALSE(resources.IsActive());
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(ResourceModuleTest, MissingModulesAreReportedWithoutIcon) {
    TVQResourceModule resources("NoSuchCore.dll", "NoSuchCore_Res.dll", messages_);
    EXPECT_FALSE(resources.Load(0));
    EXPECT_FALSE(resources.Load(1));
    ASSERT_EQ(host_.Boxes().size(), 2u);
    EXPECT_EQ(host_.Boxes()[0].text, "Unable to load NoSuchCore.dll");
    EXPECT_EQ(host_.Boxes()[1].text, "Unable to load NoSuchCore_Res.dll");
    EXPECT_EQ(host_.Boxes()[0].flags, 0u);
    EXPECT_EQ(host_.Boxes()[1].flags, 0u);

    TVQMessageSwitch::Quiet quiet(messages_);
    EXPECT_FALSE(resources.Load(1));
    EXPECT_EQ(host_.Boxes().size(), 2u);
}

TEST_F(ResourceModuleTest, CoreModuleIsTakenOnlyWhenAlreadyLoaded) {
    TVQResourceModule loaded("libc.so.6", "unused", messages_);
    EXPECT_TRUE(loaded.Load(0));
    EXPECT_TRUE(loaded.IsActive());
    EXPECT_TRUE(loaded.Unload());
    EXPECT_FALSE(loaded.IsActive());
}

TEST_F(ResourceModuleTest, OnlyTheOutermostScopeSwitches) {
    TVQResourceModule resources("unused", "libc.so.6", messages_);
    {
        TVQResourceModule::Scope inactive(resources);
        EXPECT_EQ(resources.Current(), nullptr);
    }
    ASSERT_TRUE(resources.Load(1));
    EXPECT_EQ(resources.Current(), nullptr);
    {
        TVQResourceModule::Scope outer(resources);
        void* switched = resources.Current();
        EXPECT_NE(switched, nullptr);
        {
            TVQResourceModule::Scope inner(resources);
            EXPECT_EQ(resources.Depth(), 2);
            EXPECT_EQ(resources.Current(), switched);
        }
        EXPECT_EQ(resources.Current(), switched);
    }
    EXPECT_EQ(resources.Depth(), 0);
    EXPECT_EQ(resources.Current(), nullptr);
    EXPECT_TRUE(resources.Unload());
    EXPECT_TRUE(resources.Unload());
    EXPECT_THAT(host_.Failures(), IsEmpty());
}

}  // namespace
}  // namespace vq
