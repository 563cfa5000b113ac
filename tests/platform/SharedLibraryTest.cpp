/*
 * Checks the wrapper around the dynamic loader with a real module, whose path is in
 * VQ_TEST_MODULE. A library is opened by the constructor or by Load, and its exports are then
 * looked up by name as functions or data. A step that fails leaves its reason in ErrorText instead
 * of throwing. The handle has one owner at a time: a move hands it on and Unload gives it up.
 */
#include "platform/SharedLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace vq {
namespace {

using ::testing::HasSubstr;

TEST(SharedLibraryTest, FindsFunctionAndDataExportsOnItsOwnHandle) {
    SharedLibrary library(VQ_TEST_MODULE);
    ASSERT_TRUE(library.IsLoaded()) << library.ErrorText();
    // The caller has to name the exact pointer type, since the loader knows a symbol only by name
    // and cannot check its signature.
    auto twice = library.Function<std::int32_t (*)(std::int32_t)>("TestModuleTwice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    // Here the type is that of the data, not of the pointer. The address lies in the mapped module
    // and must not be used after the library is unloaded.
    const std::uint8_t* code = library.Data<const std::uint8_t>("TestModuleCode");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(*code, 42);
}

TEST(SharedLibraryTest, FailuresCarryTheLoadersReason) {
    SharedLibrary missing("/nonexistent/Sarvel.dll");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_THAT(missing.ErrorText(), HasSubstr("/nonexistent/Sarvel.dll"));
    // A lookup with nothing loaded replaces the loader's message by its own, so the load error has
    // to be read before this call.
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

// dlopen maps a file cut short and the first touch of a missing page is SIGBUS: the
// loader must refuse such a file before it maps it, and still load what is whole.
TEST(SharedLibraryTest, RefusesAModuleCutShortBeforeMappingIt) {
    std::ifstream in(VQ_TEST_MODULE, std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The lower limit keeps the cuts apart: half of the file is then over 512 bytes, well above
    // the fixed 100 and 40.
    ASSERT_GT(whole.size(), 1024u);
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vq-shared-library-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // In a 64-bit ELF file the header takes 64 bytes and a program header 56. A cut at 40
    // therefore ends inside the header, and one at 100 leaves no room for a complete program
    // header after it.
    const struct {
        std::size_t size;
        const char* reason;
    } cases[] = {
        {whole.size() / 2, "cut short"},
        {100, "cut short"},      // the program headers are missing
        {40, "cut short"},       // inside the ELF header
        {whole.size(), nullptr}, // a whole copy loads
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.size) + " of " + std::to_string(whole.size()) + " bytes");
        const std::string path = (folder / ("Copy" + std::to_string(row.size) + ".dll")).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the library opens it.
        std::ofstream(path, std::ios::binary) << whole.substr(0, row.size);
        SharedLibrary library(path);
        if (row.reason == nullptr) {
            EXPECT_TRUE(library.IsLoaded()) << library.ErrorText();
        } else {
            EXPECT_FALSE(library.IsLoaded());
            EXPECT_THAT(library.ErrorText(), HasSubstr(path));
            EXPECT_THAT(library.ErrorText(), HasSubstr(row.reason));
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(SharedLibraryTest, OwnershipMovesAndUnloadReleases) {
    SharedLibrary first(VQ_TEST_MODULE);
    ASSERT_TRUE(first.IsLoaded());
    void* handle = first.Handle();
    // The source must give up its handle in the move; otherwise both objects would release the
    // same one when they are destroyed.
    SharedLibrary second(std::move(first));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(second.Handle(), handle);
    SharedLibrary third;
    third = std::move(second);
    EXPECT_EQ(third.Handle(), handle);
    EXPECT_EQ(third.Path(), VQ_TEST_MODULE);
    third.Unload();
    EXPECT_FALSE(third.IsLoaded());
    // After Unload a lookup gives null, not the address the function had before.
    EXPECT_EQ(third.Function<void (*)()>("TestModuleTwice"), nullptr);
}

}  // namespace
}  // namespace vq
