#include "platform/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace vq {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibraryTest, FindsFunctionAndDataExportsOnItsOwnHandle) {
    SharedLibrary library(VQ_TEST_MODULE);
    ASSERT_TRUE(library.IsLoaded()) << library.ErrorText();
    auto twice = library.Function<std::int32_t (*)(std::int32_t)>("TestModuleTwice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    const std::uint8_t* code = library.Data<const std::uint8_t>("TestModuleCode");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(*code, 42);
}

TEST(SharedLibraryTest, FailuresCarryTheLoadersReason) {
    SharedLibrary missing("/nonexistent/Sarvel.dll");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_THAT(missing.ErrorText(), HasSubstr("/nonexistent/Sarvel.dll"));
    EXPECT_EQ(missing.Symbol("IsConvertiblePLC"), nullptr);
    EXPECT_EQ(missing.ErrorText(), "no library is loaded");

    SharedLibrary library(VQ_TEST_MODULE);
    ASSERT_TRUE(library.IsLoaded());
    EXPECT_EQ(library.Symbol("NoSuchExport"), nullptr);
    EXPECT_THAT(library.ErrorText(), HasSubstr("NoSuchExport"));

    SharedLibrary empty;
    EXPECT_FALSE(empty.Load(""));
    EXPECT_FALSE(empty.ErrorText().empty());
}

TEST(SharedLibraryTest, OwnershipMovesAndUnloadReleases) {
    SharedLibrary first(VQ_TEST_MODULE);
    ASSERT_TRUE(first.IsLoaded());
    void* handle = first.Handle();
    SharedLibrary second(std::move(first));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(second.Handle(), handle);
    SharedLibrary third;
    third = std::move(second);
    EXPECT_EQ(third.Handle(), handle);
    EXPECT_EQ(third.Path(), VQ_TEST_MODULE);
    third.Unload();
    EXPECT_FALSE(third.IsLoaded());
    EXPECT_EQ(third.Function<void (*)()>("TestModuleTwice"), nullptr);
}

}  // namespace
}  // namespace vq
