/*
 * Checks the tag name selector and the text it hands over: name, tab, map entry.
 * TVQEnteredAddress::Split() takes that text apart again, so both sides are tested against the
 * same form.
 */
#include "tagmap/CMerrowCombo.h"

#include <gtest/gtest.h>

#include "editors/TVQEnteredAddress.h"
#include "model/TVQTagTable.h"

namespace vq {
namespace {

TEST(CMerrowComboTest, ListsTheEmptyEntryFirstThenTheNamesAlphabeticallyAndHandsOverNameAndMapEntry) {
    TVQTagTable table;
    table.Set("pump2", "x,7,13,0,");
    table.Set("Pump1", "x,7,12,0,");
    table.Set("Alarm", "x,5,1,0,");
    CMerrowCombo combo(table, nullptr);
    combo.FillTagNames();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "");
    EXPECT_EQ(combo.itemText(1), "Alarm");
    EXPECT_EQ(combo.itemText(2), "Pump1");
    EXPECT_EQ(combo.itemText(3), "pump2");
    // Without a selection both parts are empty and the tab alone remains, the same text as for the
    // empty entry further down.
    EXPECT_EQ(combo.EnteredAddress(), "\t") << "nothing selected";

    combo.SelectTagName("Pump1");
    EXPECT_EQ(combo.GetSelectedTagName(), "Pump1");
    EXPECT_EQ(combo.GetSelectedMapEntry(), "x,7,12,0,");
    const TVQEnteredAddress entered = TVQEnteredAddress::Split(combo.EnteredAddress());
    EXPECT_EQ(entered.tagName, "Pump1");
    EXPECT_EQ(entered.address, "x,7,12,0,");

    combo.SelectTagName("PUMP1");
    // "PUMP1" differs from "Pump1" only in case and still clears the selection instead of keeping
    // the old one.
    EXPECT_EQ(combo.currentIndex(), -1) << "names are matched exactly";
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.EnteredAddress(), "\t") << "the empty entry";
}

TEST(TVQEnteredAddressTest, TheFirstTabSplitsTagNameFromAddress) {
    struct Case {
        const char* entered;
        const char* tagName;
        const char* address;
    };
    // Text without a tab is an address with no name. Just the first tab divides: "a\tb\tc" gives
    // the name "a" and the address "b\tc", second tab included.
    const Case cases[] = {
        {"D100", "", "D100"}, {"\t", "", ""}, {"Pump1\tx,7,12,0,", "Pump1", "x,7,12,0,"}, {"a\tb\tc", "a", "b\tc"}};
    for (const Case& c : cases) {
        const TVQEnteredAddress split = TVQEnteredAddress::Split(c.entered);
        EXPECT_EQ(split.tagName, c.tagName) << c.entered;
        EXPECT_EQ(split.address, c.address) << c.entered;
    }
}

}  // namespace
}  // namespace vq
