// The tag map loader: headers, the kept tables, the last line winning, skipped lines.
#include "LoadTagMapFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TVQMerrow.h"
#include "model/ProjectFileSupport.h"
#include "model/RecordingHost.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::RecordingHost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class LoadTagMapFileTest : public ::testing::Test {
protected:
    LoadTagMapFileTest() : folder_("tagmap-load"), scoped_(host_) {}

    bool Load(const std::string& contents) {
        const std::string path = folder_.File("plant.map");
        test::WriteFile(path, contents);
        return LoadTagMapFile(project_, path);
    }

    test::TempFolder folder_;
    RecordingHost host_;
    TVQProject project_;

private:
    ScopedHost scoped_;
};

TEST_F(LoadTagMapFileTest, TwoLineFileGivesHeadersAndEmptyTables) {
    project_.TagTable(0).Set("Stale", "x,5,1,");
    ASSERT_TRUE(Load("Think & Do map\r\nversion 7\r\n"));
    for (int which : {0, 1}) {
        EXPECT_TRUE(project_.TagTable(which).IsEmpty());
        EXPECT_EQ(project_.TagTable(which).FirstHeader(), "Think & Do map");
        EXPECT_EQ(project_.TagTable(which).SecondHeader(), "version 7");
    }
    EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(LoadTagMapFileTest, KeepsTheCAndNTablesInBothTagTables) {
    ASSERT_TRUE(
        Load("h1\nh2\n"
             "TankLevel,A,7,10,0,\n"
             "A,x,5,1,\n"
             "A,x,7,2,\n"       // the last line wins
             "B,x,19,4,\n"      // table FP
             "B,x,1,4,\n"       // table I
             "C1,,5,7,\n"       // empty first field
             "\n"               // blank
             "NoComma\n"        // no fields at all
             "D,x\n"            // no table code
             "E,x, +7 ,3,\r\n"  // blanks and a sign before the code
             ",x,5,9,\n"        // the empty tag name
             "F,x,5\n"));       // code present, fewer commas than an address needs
    const auto expected =
        ElementsAre(Pair("", "x,5,9,"), Pair("A", "x,7,2,"), Pair("C1", ",5,7,"), Pair("E", "x, +7 ,3,"),
                    Pair("F", "x,5"), Pair("TankLevel", "A,7,10,0,"));
    EXPECT_THAT(project_.TagTable(0).GetEntries(), expected);
    EXPECT_THAT(project_.TagTable(1).GetEntries(), expected);
}

// The name is the text before the first comma, also when that text is empty: the entry
// is kept under the empty name like any other, the last such line wins, and a tag whose
// tag name is empty is then found in the table, so reconciliation leaves it alone.
TEST_F(LoadTagMapFileTest, AnEmptyTagNameIsKeptAndResolves) {
    ASSERT_TRUE(Load("h1\nh2\n,A,7,62,0,\n,A,7,63,0,\nPump,A,7,64,0,\n"));
    for (int which : {0, 1}) {
        EXPECT_THAT(project_.TagTable(which).GetEntries(),
                    ElementsAre(Pair("", "A,7,63,0,"), Pair("Pump", "A,7,64,0,")));
    }
    TVQPanel& panel = project_.AddPanel(1);
    panel.LineRegister(1).SetAddress("A,7,63,0,");
    panel.LineRegister(2).SetAddress("A,7,99,0,");  // the map entry is not compared
    TVQMerrow merrow(project_);
    merrow.CheckTagNames();
    EXPECT_THAT(merrow.GetConversionLog(), IsEmpty());
    merrow.ApplyTagNames();
    EXPECT_EQ(panel.LineRegister(1).Address(), "A,7,63,0,");
    EXPECT_EQ(panel.LineRegister(2).Address(), "A,7,99,0,");
    EXPECT_TRUE(panel.LineRegister(2).TagName().empty());
}

TEST_F(LoadTagMapFileTest, HeadersChangeOnlyWhenTheFileHasThem) {
    for (int which : {0, 1}) {
        project_.TagTable(which).SetFirstHeader("old 1");
        project_.TagTable(which).SetSecondHeader("old 2");
        project_.TagTable(which).Set("Stale", "x,5,1,");
    }
    ASSERT_TRUE(Load("new 1"));
    EXPECT_EQ(project_.TagTable(0).FirstHeader(), "new 1");
    EXPECT_EQ(project_.TagTable(0).SecondHeader(), "old 2");
    EXPECT_TRUE(project_.TagTable(1).IsEmpty());

    ASSERT_TRUE(Load(""));
    EXPECT_EQ(project_.TagTable(1).FirstHeader(), "new 1");
}

TEST_F(LoadTagMapFileTest, UnreadableFileShowsT005AndChangesNothing) {
    project_.TagTable(0).Set("Kept", "x,5,1,");
    project_.TagTable(0).SetFirstHeader("kept");
    const std::string missing = folder_.File("missing.map");
    EXPECT_FALSE(LoadTagMapFile(project_, missing));
    ASSERT_EQ(host_.Boxes().size(), 1u);
    EXPECT_EQ(host_.Boxes()[0].text, "Error T005: Unable to open map file " + missing);
    EXPECT_EQ(host_.Boxes()[0].flags, unsigned{MB_OK});
    EXPECT_THAT(project_.TagTable(0).GetEntries(), ElementsAre(Pair("Kept", "x,5,1,")));
    EXPECT_EQ(project_.TagTable(0).FirstHeader(), "kept");

    // A folder is no map file either.
    EXPECT_FALSE(LoadTagMapFile(project_, folder_.Path().string()));
    EXPECT_EQ(host_.Boxes().size(), 2u);
}

TEST(TagMapTableCodeTest, ReadsTheSecondField) {
    const struct {
        const char* entry;
        long long code;
    } cases[] = {
        {"A,7,10,0,", 7}, {",5,7,", 5}, {"x,19,4,", 19}, {"x, 5x,1", 5}, {"x,-5,", -5},
        {"x,,5,", 0},     {"x", 0},     {"", 0},         {"x,", 0},      {"x,12", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(TagMapTableCode(c.entry), c.code) << c.entry;
}

}  // namespace
}  // namespace vq
