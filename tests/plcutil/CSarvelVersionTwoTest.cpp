// What only the version 2.0 build has, and the version 1.0 build loaded beside it in one
// process, as the program loads Sarvel.dll while modules linked to either build run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/ScriptedHost.h"
#include "platform/SharedLibrary.h"
#include "plcutil/CSarvel.h"

namespace vq {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

using Ids = std::set<std::pair<int, int>>;

// Walks all 65,536 pairs of ids, so a PLC wrongly added to a table fails just as one left out
// does. The two tables are independent: 1/5 is in both, 1/8 is a dual driver PLC alone and 1/3 an
// option card one alone.
TEST(CSarvelVersionTwoTest, ClassificationTablesListExactlyTheirPlcs) {
    const Ids dual = {{1, 5}, {1, 8}, {1, 9},  {3, 1},  {5, 3},  {6, 1},
                      {7, 3}, {9, 4}, {20, 4}, {29, 1}, {38, 1}, {39, 1}};
    const Ids optionCard = {{1, 3}, {1, 5}, {3, 2}, {9, 4}, {20, 5}, {33, 1}, {37, 1}, {37, 2}, {37, 3}};
    CSarvel sarvel;
    for (int manufacturer = 0; manufacturer < 256; ++manufacturer) {
        for (int model = 0; model < 256; ++model) {
            const auto ids = std::make_pair(manufacturer, model);
            const auto m = static_cast<std::uint8_t>(manufacturer);
            const auto d = static_cast<std::uint8_t>(model);
            ASSERT_EQ(IsDualDriverPLC(m, d), dual.count(ids) == 1) << manufacturer << ":" << model;
            ASSERT_EQ(sarvel.IsOptionCardDriverPLC(m, d), optionCard.count(ids) == 1)
                << manufacturer << ":" << model;
        }
    }
}

class SarvelSideBySideTest : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the load has already been tried. A failed
    // assertion here keeps the test body from using a library that isn't there.
    void SetUp() override { ASSERT_TRUE(versionOne.IsLoaded()) << versionOne.ErrorText(); }

    ScriptedHost host;
    ScopedHost scope{host};
    // Declared last and so unloaded first, while host and scope still exist.
    SharedLibrary versionOne{VQ_STAGE_DIR "/Sarvel.dll"};
};

TEST_F(SarvelSideBySideTest, EachBuildAnswersWithItsOwnTable) {
    auto convertible = versionOne.Function<VqIsConvertiblePLCFn>("IsConvertiblePLC");
    ASSERT_NE(convertible, nullptr) << versionOne.ErrorText();
    // Both builds export this name. If the lookup found the linked function, the checks below
    // would compare version 2.0 with itself.
    ASSERT_NE(convertible, &IsConvertiblePLC) << "the loaded build's own export";
    EXPECT_FALSE(convertible(31, 1, 31, 3)) << "version 1.0 has no question rows";
    EXPECT_TRUE(convertible(1, 4, 1, 9));
    EXPECT_THAT(host.Boxes(), IsEmpty());

    // Scripted after the version 1.0 calls, so those ran with no answer waiting. The arguments
    // refused above are accepted here.
    host.AnswerBox(IDYES);
    EXPECT_TRUE(IsConvertiblePLC(31, 1, 31, 3)) << "the linked version 2.0 asks";
    EXPECT_THAT(host.Boxes(), SizeIs(1));
    EXPECT_THAT(host.Failures(), IsEmpty());
}

TEST_F(SarvelSideBySideTest, VersionOneHasNoClassificationExports) {
    // The linked build has this function, so a null result also shows that the lookup doesn't
    // stray outside the loaded library.
    EXPECT_EQ(versionOne.Symbol("IsDualDriverPLC"), nullptr);
    SharedLibrary versionTwo(VQ_STAGE_DIR "/VQSeriesText_Sarvel.dll");
    ASSERT_TRUE(versionTwo.IsLoaded()) << versionTwo.ErrorText();
    auto dual = versionTwo.Function<VqIsDualDriverPLCFn>("IsDualDriverPLC");
    ASSERT_NE(dual, nullptr);
    EXPECT_TRUE(dual(39, 1));
    EXPECT_FALSE(dual(39, 2));
}

}  // namespace
}  // namespace vq
