// The multiplexer's tag table without a link or a module: every panel's tags, ordered by
// the comparison it is given, each address once; whatever the comparison answers, the
// table holds the tags it was built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DriverDataBuilder.h"
#include "TVQMultiplexerTagTable.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::DriverDataBuilder;

// A register address n of the value type, encoded as the modules of this system do.
struct Address {
    int number;
    std::int32_t valueType = TVQTag::kBinary16;
};

// By register number only, as a module compares.
int ByNumber(const std::uint8_t* a, const std::uint8_t* b) {
    const int left = a[2] << 8 | a[3];
    const int right = b[2] << 8 | b[3];
    return left < right ? -1 : (left > right ? 1 : 0);
}

class MultiplexerTagTable : public testing::Test {
protected:
    MultiplexerTagTable() {
        project.SetSystemType(TVQProject::kMultiPanel);
        project.Attributes().SetEncodedAddressLength(5);
    }

    // A VQ-M2 behind the multiplexer whose tag list holds the addresses in this order.
    void AddPanel(int port, const std::vector<Address>& addresses) {
        TVQPanel& panel = project.AddPanel(TVQPanelModel::kVQM2);
        panel.SetPort(port);
        std::vector<TVQTag*> slots = {&panel.LedButtons().LedWord(), &panel.LedButtons().ButtonWord()};
        for (int n = 1; n <= panel.DisplayLineCount(); ++n) slots.push_back(&panel.LineRegister(n));
        slots.push_back(&panel.PlcPasswordRegister());
        ASSERT_LE(addresses.size(), slots.size());
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            const int number = addresses[i].number;
            DriverDataBuilder::SetAddress(
                *slots[i], "R" + std::to_string(number),
                DriverDataBuilder::RegisterAddress(3, static_cast<std::uint16_t>(number)),
                addresses[i].valueType);
        }
    }

    static std::vector<std::string> Texts(const TVQTagList& tags) {
        std::vector<std::string> texts;
        for (const TVQTag& tag : tags) texts.push_back(tag.Address() + "/" + std::to_string(tag.ValueType()));
        return texts;
    }

    TVQProject project;
};

TEST_F(MultiplexerTagTable, PanelsTagsInTheComparisonsOrderEachAddressOnce) {
    AddPanel(2, {{5}, {3}, {9}});
    AddPanel(5, {{3}, {7}, {5, TVQTag::kBinary32}});
    const TVQTagList table = TVQMultiplexerTagTable::Build(project.Panels(), ByNumber);
    // The same register as another value type is another tag.
    EXPECT_EQ(Texts(table), (std::vector<std::string>{"R3/1", "R5/1", "R5/3", "R7/1", "R9/1"}));
}

TEST_F(MultiplexerTagTable, EqualComparisonsKeepThePanelsOrder) {
    AddPanel(1, {{40}, {12}, {31}});
    AddPanel(3, {{22}, {11}});
    // Only the tens count: 12 and 11 compare equal.
    const auto byTens = [](const std::uint8_t* a, const std::uint8_t* b) {
        const int left = (a[2] << 8 | a[3]) / 10;
        const int right = (b[2] << 8 | b[3]) / 10;
        return left < right ? -1 : (left > right ? 1 : 0);
    };
    const TVQTagList table = TVQMultiplexerTagTable::Build(project.Panels(), byTens);
    EXPECT_EQ(Texts(table), (std::vector<std::string>{"R12/1", "R11/1", "R22/1", "R31/1", "R40/1"}));
}

TEST_F(MultiplexerTagTable, WithoutAComparisonTheCollectedOrderStaysAndOnlyNeighboursMerge) {
    AddPanel(2, {{5}, {3}});
    AddPanel(4, {{3}, {5}});
    const TVQTagList table = TVQMultiplexerTagTable::Build(project.Panels(), {});
    EXPECT_EQ(Texts(table), (std::vector<std::string>{"R5/1", "R3/1", "R5/1"}));
}

TEST_F(MultiplexerTagTable, AComparisonThatMakesNoSenseStillLeavesEveryTagInTheTable) {
    AddPanel(1, {{8}, {2}, {6}, {4}, {9}, {1}, {7}});
    AddPanel(2, {{3}, {5}, {0}, {10}, {11}, {12}, {13}});
    const TVQTagList collected = TVQMultiplexerTagTable::Collect(project.Panels());
    ASSERT_EQ(collected.size(), 14u);
    int calls = 0;
    const TVQMultiplexerTagTable::Compare answers[] = {
        [](const std::uint8_t*, const std::uint8_t*) { return -1; },
        [](const std::uint8_t*, const std::uint8_t*) { return 7; },
        [&calls](const std::uint8_t* a, const std::uint8_t* b) {
            return ++calls % 3 == 0 ? -1 : ByNumber(b, a);
        },
    };
    std::vector<std::string> expected = Texts(collected);
    std::sort(expected.begin(), expected.end());
    for (const TVQMultiplexerTagTable::Compare& compare : answers) {
        TVQTagList tags = collected;
        TVQMultiplexerTagTable::Sort(tags, compare);
        std::vector<std::string> kept = Texts(tags);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, expected);
    }
}

}  // namespace
}  // namespace vq
