// Tag-name reconciliation: which tags are visited in which order, the three log lines,
// and what the apply does to each kind of tag.
#include "TVQMerrow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ProjectFileSupport.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::Markers;
using test::SetTag;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every tag a test names gets an address no table entry has, so the log's "not found"
// lines show the visit order by their tag names.
std::vector<std::string> NamesInLog(const std::vector<std::string>& log) {
    std::vector<std::string> names;
    const std::string head = "Error Tag map entry \"";
    for (const std::string& line : log) {
        if (line.rfind(head, 0) != 0) continue;
        names.push_back(line.substr(head.size(), line.find(',') - head.size()));
    }
    return names;
}

void FillEveryTag(TVQPanel& panel, const std::string& prefix) {
    auto tag = [&](TVQTag& t, const std::string& name) {
        SetTag(t, "a," + prefix + name + ",", 0, prefix + name);
    };
    tag(panel.LedButtons().LedWord(), "Led");
    tag(panel.LedButtons().ButtonWord(), "Button");
    tag(panel.Annunciator(), "Lamps");
    tag(panel.PlcPasswordRegister(), "Password");
    for (int n = 1; n <= 4; ++n) tag(panel.LineRegister(n), "Line" + std::to_string(n));
    TVQMessage& all = panel.AddMessage();
    all.SetText(Markers(0xFD, 1) + Markers(0xFE, 1) + Markers(0xFF, 1) + Markers(0xFC, 1));
    all.Data1().SetPlcDecimalPoint(true);
    tag(all.Data1(), "Data1");
    tag(all.Data1().DecimalPointRegister(), "Point");
    tag(all.Data2(), "Data2");
    tag(all.Data3(), "Data3");
    TVQMessage& plain = panel.AddMessage();
    plain.SetText("no markers");
    tag(plain.Data1(), "Unmarked1");
    tag(plain.Data2(), "Unmarked2");
}

TEST(TVQMerrowTest, VisitsTagsInTheTagMapOrder) {
    const struct {
        std::int32_t model;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"Led", "Button", "Line2", "Line1", "Data1", "Point", "Data2", "Data3"}},
        {3, {"Led", "Button", "Lamps", "Password", "Line2", "Line1", "Data1", "Point", "Data2", "Data3"}},
        {4, {"Led", "Button", "Line3", "Line4", "Line2", "Line1", "Data1", "Point", "Data2", "Data3"}},
        // Set-point panel: no bit words; its markerless rows keep data item 1 out.
        {5, {"Line1", "Data1", "Point", "Data2", "Data3"}},
    };
    for (const auto& c : cases) {
        TVQProject project;
        FillEveryTag(project.AddPanel(c.model), "");
        TVQMerrow merrow(project);
        merrow.CheckTagNames();
        EXPECT_EQ(NamesInLog(merrow.GetConversionLog()), c.order) << "model " << c.model;
    }
}

TEST(TVQMerrowTest, VisitsPanelsInPanelListOrder) {
    TVQProject project;
    project.SetSystemType(TVQProject::kMultiPanel);
    for (const auto& [port, prefix] : std::vector<std::pair<int, std::string>>{{4, "P4"}, {2, "P2"}}) {
        TVQPanel& panel = project.AddPanel(2);
        panel.SetPort(port);
        project.PortTable().SetEntry(panel);
        SetTag(panel.LineRegister(1), "a,1,", 0, prefix);
    }
    TVQMerrow merrow(project);
    merrow.CheckTagNames();
    EXPECT_THAT(NamesInLog(merrow.GetConversionLog()), ElementsAre("P4", "P2"));
}

class TVQMerrowTableTest : public ::testing::Test {
protected:
    TVQMerrowTableTest() : panel_(project_.AddPanel(1)) {
        for (int which : {0, 1}) {
            project_.TagTable(which).Set("New", "x,5,3,");
            project_.TagTable(which).Set("Kept", "x,5,9,");
            project_.TagTable(which).Set("Twin2", "x,7,4,");
            project_.TagTable(which).Set("Twin1", "x,7,4,");
        }
    }

    TVQProject project_;
    TVQPanel& panel_;
};

TEST_F(TVQMerrowTableTest, WritesTheThreeLogLines) {
    SetTag(panel_.LineRegister(1), "x,5,3,", 1, "Old");
    SetTag(panel_.LineRegister(2), "x,7,4,", 0, "Gone");
    SetTag(panel_.LedButtons().LedWord(), "x,5,77,", 1, "Lost");
    TVQMerrow merrow(project_);
    merrow.CheckTagNames();
    EXPECT_THAT(merrow.GetConversionLog(),
                ElementsAre("Error Tag map entry \"Lost,x,5,77,\" not found in map file\n",
                            "Multiple tag names found for the address \"x,7,4,\"\n", "\tTwin1\n", "\tTwin2\n",
                            "Tag name \"Old\" changed to \"New\" for address x,5,3,\n"));
    // The check changes nothing, and a second check gives the same log.
    EXPECT_EQ(panel_.LineRegister(1).TagName(), "Old");
    EXPECT_EQ(panel_.LineRegister(2).Address(), "x,7,4,");
    merrow.CheckTagNames();
    EXPECT_EQ(merrow.GetConversionLog().size(), 5u);
}

TEST_F(TVQMerrowTableTest, ApplyRenamesSingleMatchesAndClearsTheRest) {
    SetTag(panel_.LineRegister(1), "x,5,3,", 1, "Old");
    SetTag(panel_.LineRegister(2), "x,7,4,", 1, "Gone");
    SetTag(panel_.LedButtons().LedWord(), "x,5,77,", 1, "Lost");
    TVQMessage& message = panel_.AddMessage();
    message.SetText("V" + Markers(0xFF, 2));
    message.Data1().SetLimitsPresent(true);
    message.Data1().SetMaximum(50);
    SetTag(message.Data1(), "x,5,78,", 3, "Lost2");
    // Named in the table: kept whatever the table's entry says.
    SetTag(panel_.LedButtons().ButtonWord(), "x,5,1000,", 1, "Kept");

    TVQMerrow merrow(project_);
    merrow.CheckTagNames();
    const std::vector<std::string> log = merrow.GetConversionLog();
    merrow.ApplyTagNames();
    EXPECT_EQ(merrow.GetConversionLog(), log);

    EXPECT_EQ(panel_.LineRegister(1).TagName(), "New");
    EXPECT_EQ(panel_.LineRegister(1).Address(), "x,5,3,");
    EXPECT_EQ(panel_.LineRegister(1).ValueType(), 1);
    for (const TVQTag* cleared : std::vector<const TVQTag*>{&panel_.LineRegister(2), &message.Data1()}) {
        EXPECT_TRUE(cleared->Address().empty());
        EXPECT_TRUE(cleared->TagName().empty());
        EXPECT_EQ(cleared->ValueType(), 0);
    }
    // A cleared data item is reset as a data item: its maximum is the default again.
    EXPECT_EQ(message.Data1().Maximum(), 9999);
    // The LED word stays Binary 16 when its address goes.
    EXPECT_TRUE(panel_.LedButtons().LedWord().Address().empty());
    EXPECT_EQ(panel_.LedButtons().LedWord().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(panel_.LedButtons().ButtonWord().Address(), "x,5,1000,");

    // Nothing is left to reconcile.
    TVQMerrow again(project_);
    again.CheckTagNames();
    EXPECT_THAT(again.GetConversionLog(), IsEmpty());
}

// An unresolved data item 1 is reset as a read/write tag: limits, access, password choice
// and the decimal point register go with its address, so the register, which the table
// names once, is not renamed into a tag of its own.
TEST_F(TVQMerrowTableTest, AClearedDataItemLosesItsLimitsAccessAndDecimalPointRegister) {
    TVQMessage& message = panel_.AddMessage();
    message.SetText("V" + Markers(0xFF, 3) + Markers(0xFC, 1));
    TVQReadWriteTag& item = message.Data1();
    item.SetLimitsPresent(true);
    item.SetMaximum(500);
    item.SetMinimum(-20);
    item.SetAccessType(TVQReadWriteTag::kReadOnly);
    item.SetPasswordProtected(true);
    item.SetLocalPassword(false);
    item.SetPlcDecimalPoint(true);
    SetTag(item.DecimalPointRegister(), "x,5,3,", 0, "OldPoint");
    SetTag(item, "x,5,78,", 1, "Lost");

    TVQMerrow merrow(project_);
    merrow.CheckTagNames();
    EXPECT_THAT(merrow.GetConversionLog(),
                ElementsAre("Error Tag map entry \"Lost,x,5,78,\" not found in map file\n",
                            "Tag name \"OldPoint\" changed to \"New\" for address x,5,3,\n"));
    merrow.ApplyTagNames();

    EXPECT_TRUE(item.Address().empty());
    EXPECT_TRUE(item.TagName().empty());
    EXPECT_EQ(item.Maximum(), item.DefaultMaximum());
    EXPECT_EQ(item.DefaultMaximum(), 9999);
    EXPECT_EQ(item.Minimum(), 0);
    EXPECT_EQ(item.AccessType(), TVQReadWriteTag::kReadWrite);
    EXPECT_TRUE(item.LocalPassword());
    EXPECT_TRUE(item.DecimalPointRegister().Address().empty());
    EXPECT_TRUE(item.DecimalPointRegister().TagName().empty());

    TVQMerrow again(project_);
    again.CheckTagNames();
    EXPECT_THAT(again.GetConversionLog(), IsEmpty());
}

TEST_F(TVQMerrowTableTest, SkipsEmptyAddressesAndUnvisitedRecords) {
    panel_.LineRegister(1).SetTagName("Nameless");            // no address
    SetTag(panel_.PlcPasswordRegister(), "x,1,1,", 0, "Pw");  // not visited on model 1
    SetTag(panel_.LineRegister(3), "x,1,2,", 0, "L3");        // not visited on a two-line model
    TVQMerrow merrow(project_);
    merrow.CheckTagNames();
    EXPECT_THAT(merrow.GetConversionLog(), IsEmpty());
}

TEST(TVQMerrowTest, SetPointPanelConsultsTheSecondTable) {
    TVQProject project;
    project.TagTable(0).Set("First", "x,5,1,");
    project.TagTable(1).Set("Second", "x,5,1,");
    SetTag(project.AddPanel(5).LineRegister(1), "x,5,1,", 0, "Old");
    TVQMerrow merrow(project);
    merrow.CheckTagNames();
    EXPECT_THAT(merrow.GetConversionLog(),
                ElementsAre("Tag name \"Old\" changed to \"Second\" for address x,5,1,\n"));
}

TEST(TVQMerrowTest, LogLinesKeepPercentSignsOfTheirArguments) {
    EXPECT_EQ(TVQMerrow::ChangedLine("%s", "b", "c"), "Tag name \"%s\" changed to \"b\" for address c\n");
}

}  // namespace
}  // namespace vq
