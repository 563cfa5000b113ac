// The 43-byte attribute file: defaults, existence and ownership checks.
#include "DanvikTestFixture.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the functions that create and recognise the attribute file by comparing raw bytes on
// disk, without opening the dialog. Creation always yields the same 43 bytes, existence asks only
// for a file, and matching looks at the two leading id bytes. A match therefore does not promise
// that the attributes can be read.
constexpr const char* kM03_7 = "Error M03_7:  Unable to save PLC attributes file (*.atr).";

TEST_F(DanvikTest, DefaultAttributeFileIsPinnedByteForByte) {
    const std::string path = folder_.File("plc.atr");
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path));
    // Spelled out here so that an error in DefaultAtrFile cannot hide itself. The rows cover
    // offsets 0-15, 16-31, 32-33 and 34-42; the length 11 equals the two length bytes plus the
    // nine settings.
    const std::vector<std::uint8_t> expected = {
        35, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // ids, protocol, reserved
        0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // reserved
        11, 0,                                            // block length
        1,  1, 4, 2, 0, 0, 0, 0, 14};                     // group, unit, 19200, even, one, no, no, no, 1.4 s
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(ReadFileBytes(path), DefaultAtrFile());
    EXPECT_TRUE(module_.IsAtrFileExist(path));
    EXPECT_TRUE(module_.IsAtrFileMatchingWithPLCDll(path));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// The old content must be cut off: overwriting in place would leave 57 bytes of 0xAB after the new
// 43.
TEST_F(DanvikTest, DefaultsReplaceALongerFile) {
    const std::string path = folder_.File("plc.atr");
    ASSERT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(100, 0xAB)));
    ASSERT_TRUE(module_.CreateAtrFileWithDefaultAttributes(path));
    EXPECT_EQ(ReadFileBytes(path), DefaultAtrFile());
}

TEST_F(DanvikTest, DefaultsWithoutAPathGiveTheSaveMessage) {
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(""));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM03_7, 0}));
    auto create =
        module_.Function<VqCreateAtrFileWithDefaultAttributesFn>("CreateAtrFileWithDefaultAttributes");
    // Fetched by name so that a null pointer reaches the export itself; it is handled like an
    // empty path.
    EXPECT_FALSE(create(nullptr));
    EXPECT_THAT(TakeShown(), ElementsAre(Shown{kM03_7, 0}));
}

// A path that was given but cannot be opened only returns false; the message is kept for having no
// path.
TEST_F(DanvikTest, DefaultsThatCannotBeCreatedFailSilently) {
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(folder_.File("no/such/folder/plc.atr")));
    EXPECT_FALSE(module_.CreateAtrFileWithDefaultAttributes(folder_.Path()));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

// Two bytes are enough to match, as ids-only.atr shows, while a single byte fails because the
// model id is absent.
TEST_F(DanvikTest, OnlyFilesWithThisModulesIdsMatch) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool matches;
    } cases[] = {
        {"own.atr", DefaultAtrFile(), true}, {"ids-only.atr", {35, 1}, true},
        {"idec.atr", {39, 1, 0}, false},     {"other-model.atr", {35, 2, 0}, false},
        {"one-byte.atr", {35}, false},       {"empty.atr", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_TRUE(module_.IsAtrFileExist(path));
        EXPECT_EQ(module_.IsAtrFileMatchingWithPLCDll(path), c.matches);
    }
    // A folder does not count as an existing file. The last entry is std::string() because the
    // elements of a braced list in a range-for must share one type.
    for (const std::string& path : {folder_.File("missing.atr"), folder_.Path(), std::string()}) {
        EXPECT_FALSE(module_.IsAtrFileExist(path)) << path;
        EXPECT_FALSE(module_.IsAtrFileMatchingWithPLCDll(path)) << path;
    }
    EXPECT_FALSE(module_.Function<VqIsAtrFileExistFn>("IsAtrFileExist")(nullptr));
    EXPECT_FALSE(module_.Function<VqIsAtrFileMatchingWithPLCDllFn>("IsAtrFileMatchingWithPLCDll")(nullptr));
}

}  // namespace
}  // namespace vq::test
