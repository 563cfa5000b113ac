/*
 * Checks that a list keeps its selection and item data attached to the right entries while entries
 * come and go, and that positions outside the list are refused. The tests fill a list through
 * ListOf, change it, and compare return values with the state read back. A refused call reports
 * CB_ERR, an empty text or 0, depending on what it returns.
 */
#include "platform/ComboBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vq {
namespace {

using ::testing::ElementsAre;

ComboBox ListOf(std::initializer_list<const char*> texts) {
    ComboBox list;
    for (const char* text : texts) {
        list.AddString(text);
    }
    return list;
}

TEST(ComboBoxTest, SelectionFollowsItsEntryWhenEntriesMoveAndClearsWhenItGoes) {
    ComboBox list = ListOf({"a", "b", "c"});
    ASSERT_EQ(list.SetCurSel(1), 1);
    // Inserting ahead of the selected b moves the selection from 1 to 2, and deleting position 0
    // brings it back to 1.
    EXPECT_EQ(list.InsertString(0, "z"), 0);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetLBText(list.GetCurSel()), "b");
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.GetCurSel(), 1);
    // Deletes the selected entry itself; c moves up to position 1 but does not inherit the
    // selection.
    EXPECT_EQ(list.DeleteString(1), 2);
    EXPECT_EQ(list.GetCurSel(), ComboBox::CB_ERR);
    EXPECT_THAT(list.Items(), ElementsAre("a", "c"));
}

TEST(ComboBoxTest, PositionsOutsideTheListAreRefused) {
    ComboBox list = ListOf({"a", "b"});
    list.SetCurSel(0);
    EXPECT_EQ(list.SetCurSel(2), ComboBox::CB_ERR);
    EXPECT_EQ(list.GetCurSel(), -1) << "an invalid position clears the selection";
    EXPECT_EQ(list.InsertString(3, "x"), ComboBox::CB_ERR);
    // For an insert -1 means append, so x lands at 2 and 3 becomes the first position past the
    // end; the calls below refuse -1.
    EXPECT_EQ(list.InsertString(-1, "x"), 2);
    EXPECT_EQ(list.DeleteString(-1), ComboBox::CB_ERR);
    EXPECT_EQ(list.DeleteString(3), ComboBox::CB_ERR);
    EXPECT_EQ(list.GetLBText(-1), "");
    EXPECT_EQ(list.GetLBText(3), "");
    EXPECT_EQ(list.SetItemData(3, 1), ComboBox::CB_ERR);
    EXPECT_EQ(list.GetItemData(3), 0u);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(ComboBoxTest, FindsOnlyExactTextsAfterTheStartPosition) {
    ComboBox list = ListOf({"9600", "19200", "9600"});
    EXPECT_EQ(list.FindStringExact(-1, "9600"), 0);
    // The search starts after the given position, so 0 passes over the match at 0, while -1
    // includes it.
    EXPECT_EQ(list.FindStringExact(0, "9600"), 2);
    EXPECT_EQ(list.FindStringExact(-1, "960"), ComboBox::CB_ERR);
    EXPECT_EQ(list.FindStringExact(-1, "192"), ComboBox::CB_ERR);
    EXPECT_EQ(list.SelectString("19200"), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SelectString("57600"), ComboBox::CB_ERR);
    EXPECT_EQ(list.GetCurSel(), 1) << "a failed search keeps the selection";
}

TEST(ComboBoxTest, ItemDataMovesWithItsEntryAndResetEmptiesEverything) {
    ComboBox list = ListOf({"a", "b"});
    list.SetItemData(0, 10);
    list.SetItemData(1, 20);
    list.InsertString(1, "m");
    EXPECT_EQ(list.GetItemData(0), 10u);
    // The new entry starts with data 0, and the 20 moves with b from position 1 to 2.
    EXPECT_EQ(list.GetItemData(1), 0u);
    EXPECT_EQ(list.GetItemData(2), 20u);
    list.SetCurSel(2);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
}

}  // namespace
}  // namespace vq
