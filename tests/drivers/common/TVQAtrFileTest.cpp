#include "TVQAtrFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "DriverDataBuilder.h"
#include "DriverModule.h"

namespace vq {
namespace {

using test::DriverDataBuilder;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using ::testing::ElementsAreArray;

class AtrFileTest : public ::testing::Test {
protected:
    TempFolder folder_;
    TVQAtrFile idecForm_{39, 1, 0, 9};
    TVQAtrFile thinkDoForm_{34, 1, 0, 12};
};

TEST_F(AtrFileTest, ImageHasIdsZeroedReserveBlockLengthAndAttributes) {
    const std::vector<std::uint8_t> attributes{3, 2, 0, 2, 0, 30, 0, 0, 0};
    EXPECT_THAT(idecForm_.Image(attributes),
                ElementsAreArray(DriverDataBuilder::AttributeFile(39, 1, attributes)));

    const auto twelve = thinkDoForm_.Image(std::vector<std::uint8_t>(12, 0xAB));
    ASSERT_EQ(twelve.size(), 46u);
    EXPECT_EQ(twelve[0], 34);
    EXPECT_EQ(twelve[32], 14);
    EXPECT_EQ(twelve[33], 0);
    EXPECT_EQ(twelve[45], 0xAB);
}

TEST_F(AtrFileTest, ImageAlwaysHasTheModulesSize) {
    const auto shortImage = idecForm_.Image({1, 2});
    ASSERT_EQ(shortImage.size(), 43u);
    EXPECT_EQ(shortImage[34], 1);
    EXPECT_EQ(shortImage[35], 2);
    EXPECT_EQ(shortImage[42], 0);
    EXPECT_EQ(idecForm_.Image(std::vector<std::uint8_t>(20, 5)).size(), 43u);
}

TEST_F(AtrFileTest, WriteReplacesTheWholeFileAndReadsBack) {
    const std::string path = folder_.File("a.atr");
    ASSERT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(100, 0xEE)));
    const std::vector<std::uint8_t> attributes{4, 0, 1, 1, 1, 255, 7, 31, 1};
    ASSERT_TRUE(idecForm_.Write(path, attributes));
    EXPECT_THAT(ReadFileBytes(path), ElementsAreArray(idecForm_.Image(attributes)));
    const auto read = idecForm_.ReadAttributes(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_THAT(*read, ElementsAreArray(attributes));
}

TEST_F(AtrFileTest, WriteFailsWhereNoFileCanBeCreated) {
    EXPECT_FALSE(idecForm_.Write(folder_.File("missing/a.atr"), {}));
    EXPECT_FALSE(idecForm_.Write("", {}));
    EXPECT_FALSE(idecForm_.Write(folder_.Path(), {}));
}

TEST_F(AtrFileTest, WriteLeavesWhatIsNotARegularFileAlone) {
    // A FIFO without a reader would hold the write forever; a device would take the bytes.
    const std::string fifo = folder_.File("fifo.atr");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(idecForm_.Write(fifo, {1, 2, 3}));
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    const std::string device = folder_.File("null.atr");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        EXPECT_FALSE(idecForm_.Write(device, {1, 2, 3}));
    }
}

TEST_F(AtrFileTest, ReadAttributesRefusesWhatCannotHoldThem) {
    const std::string path = folder_.File("a.atr");
    EXPECT_FALSE(idecForm_.ReadAttributes(path).has_value());
    ASSERT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(42, 1)));
    EXPECT_FALSE(idecForm_.ReadAttributes(path).has_value());
    EXPECT_FALSE(idecForm_.ReadAttributes(folder_.Path()).has_value());

    std::vector<std::uint8_t> longer(50, 0);
    longer[42] = 9;
    longer[43] = 8;
    ASSERT_TRUE(WriteFileBytes(path, longer));
    const auto read = idecForm_.ReadAttributes(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 9u);
    EXPECT_EQ(read->back(), 9);
}

TEST_F(AtrFileTest, MatchesOnlyAFileWithTheModulesIds) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool matches;
    };
    const Case cases[] = {
        {"own ids", {39, 1, 0}, true},
        {"own ids, two bytes only", {39, 1}, true},
        {"other manufacturer", {34, 1, 0}, false},
        {"other model", {39, 2, 0}, false},
        {"one byte", {39}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.File("m.atr");
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        EXPECT_EQ(idecForm_.Matches(path), c.matches) << c.what;
    }
    EXPECT_FALSE(idecForm_.Matches(folder_.File("none.atr")));
    EXPECT_FALSE(idecForm_.Matches(folder_.Path()));
}

TEST_F(AtrFileTest, ExistsOnlyForARegularReadableFile) {
    const std::string path = folder_.File("e.atr");
    EXPECT_FALSE(TVQAtrFile::Exists(path));
    ASSERT_TRUE(WriteFileBytes(path, {}));
    EXPECT_TRUE(TVQAtrFile::Exists(path));
    EXPECT_FALSE(TVQAtrFile::Exists(folder_.Path()));
    EXPECT_FALSE(TVQAtrFile::Exists(""));
}

}  // namespace
}  // namespace vq
