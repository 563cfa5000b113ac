/*
 * Checks how a panel numbers the messages committed to it, and how the port table and the PLC
 * attributes answer for entries and bytes that are absent. Working messages are built on one panel
 * and committed to another, which stores them and becomes their owner. PLC messages keep their
 * numbers, while local entries are numbered downwards from 256, so the two groups share one range
 * from opposite ends. The later queries for blank numbers and limits work on that stored list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/TVQPanel.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

class MessageNumberingTest : public testing::Test {
protected:
    TVQMessage Plc(std::int32_t number) {
        TVQMessage message(&editorPanel);
        message.SetNumber(number);
        message.SetPlcMessage(1);
        return message;
    }
    // The PLC flag is left at its initial 0, which is what makes the entry local. No number is set
    // either, since the commit assigns it.
    TVQMessage Local(const char* text, std::int32_t folder = 0, std::int16_t level = 0) {
        TVQMessage message(&editorPanel);
        message.SetText(text);
        message.SetFolder(folder);
        message.SetLevel(level);
        return message;
    }
    std::vector<std::int32_t> Numbers(const TVQPanel& panel) {
        std::vector<std::int32_t> numbers;
        for (const TVQMessage& m : panel.Messages()) numbers.push_back(m.Number());
        return numbers;
    }

    // Must stay the first member: the two references below are initialised from it, in order of
    // declaration.
    TVQProject project;
    TVQPanel& editorPanel = project.AddPanel(1);  // where the editor's working messages live
    TVQPanel& panel = project.AddPanel(1);
};

TEST_F(MessageNumberingTest, CommitNumbersLocalEntriesDownFrom256) {
    // Local entries are numbered in list order, so "Setup" gets 256 and "Speed" 255. The first
    // local number is one above the highest PLC number: 5 + 1 = 6.
    panel.CommitMessages({Plc(1), Plc(2), Plc(5)}, {Local("Setup", 1), Local("Speed", 0, 1)});
    EXPECT_EQ(Numbers(panel), (std::vector<std::int32_t>{1, 2, 5, 256, 255}));
    EXPECT_EQ(panel.FirstLocalNumber(), 6);
    EXPECT_EQ(panel.Messages()[3].Text(), "Setup");
    EXPECT_EQ(panel.Messages()[4].Level(), 1);
    for (const TVQMessage& m : panel.Messages()) EXPECT_EQ(m.Panel(), &panel);

    struct Gap {
        std::size_t after;
        std::vector<std::int32_t> blanks;
    };
    // The index is a position in the stored list, not a message number. Position 1 holds number 2
    // and is followed by 5, which leaves 3 and 4 blank. The step from 5 to the local 256 is no
    // gap, and a position past the end gives an empty list.
    const Gap gaps[] = {{0, {}}, {1, {3, 4}}, {2, {}}, {3, {}}, {4, {}}, {99, {}}};
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.after);
        EXPECT_EQ(panel.BlankNumbersAfter(gap.after), gap.blanks);
    }
}

TEST_F(MessageNumberingTest, FirstLocalNumberWithoutPlcMessagesIsOne) {
    panel.CommitMessages({}, {Local("Menu")});
    EXPECT_EQ(panel.FirstLocalNumber(), 1);
    EXPECT_EQ(Numbers(panel), (std::vector<std::int32_t>{256}));
    panel.CommitMessages({}, {});
    EXPECT_EQ(panel.FirstLocalNumber(), 1);
}

TEST_F(MessageNumberingTest, LocalEntriesBoundThePlcNumbers) {
    std::vector<TVQMessage> locals;
    for (int i = 0; i < 10; ++i) locals.push_back(Local("L"));
    panel.CommitMessages({Plc(3)}, locals);
    EXPECT_EQ(panel.LocalEntryCount(), 10);
    EXPECT_EQ(panel.PlcMessageCount(), 1);
    // Ten local entries occupy 247 to 256, so 256 - 10 = 246 is the highest number left for a PLC
    // message.
    EXPECT_EQ(panel.MaxPlcMessageNumber(), 246);
    EXPECT_EQ(panel.Messages().back().Number(), 247);
}

TEST_F(MessageNumberingTest, BlankNumbersStayWithinTheMessageRange) {
    // The gap after 250 is cut off at 256, giving the six numbers 251 to 256. Without that bound
    // the list would grow towards two thousand million entries.
    panel.CommitMessages({Plc(250), Plc(2000000000)}, {});
    const std::vector<std::int32_t> blanks = panel.BlankNumbersAfter(0);
    ASSERT_EQ(blanks.size(), 6u);
    EXPECT_EQ(blanks.back(), 256);
    panel.CommitMessages({Plc(5), Plc(3)}, {});
    EXPECT_TRUE(panel.BlankNumbersAfter(0).empty());
}

TEST_F(MessageNumberingTest, SetPointRowsAreSortedAndTheLowestNumberIsFirst) {
    TVQPanel& setPoint = project.AddPanel(5);
    setPoint.CommitSetPointRows({Plc(30), Plc(5), Plc(12)});
    EXPECT_EQ(Numbers(setPoint), (std::vector<std::int32_t>{5, 12, 30}));
    EXPECT_EQ(setPoint.FirstLocalNumber(), 5);
    EXPECT_EQ(setPoint.Messages()[0].Panel(), &setPoint);
    setPoint.CommitSetPointRows({});
    // An empty set-point panel answers 0, whereas a text panel without PLC messages answers 1.
    EXPECT_EQ(setPoint.FirstLocalNumber(), 0);
}

TEST(TVQPortTableTest, EntriesForPortsOneToFive) {
    TVQPortTable table;
    EXPECT_EQ(table.CurrentPort(), 1);
    EXPECT_TRUE(table.SetEntry(3, 4));
    EXPECT_TRUE(table.SetEntry(5, 1));
    EXPECT_FALSE(table.SetEntry(0, 1));
    EXPECT_FALSE(table.SetEntry(6, 1));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Entry(3), 4);
    // Reading a port outside 1 to 5 gives 0, the same answer as for a port without a panel.
    EXPECT_EQ(table.Entry(6), 0);
    EXPECT_TRUE(table.HasPanel(5));
    EXPECT_TRUE(table.ClearEntry(5));
    EXPECT_FALSE(table.HasPanel(5));
    TVQProject project;
    TVQPanel panel(&project, 2);
    panel.SetPort(4);
    // This overload takes both parts from the panel: its port 4 selects the entry, and the 2 it
    // was built with is stored there.
    EXPECT_TRUE(table.SetEntry(panel));
    EXPECT_EQ(table.Entry(4), 2);
    table.ClearAll();
    EXPECT_EQ(table.Count(), 0);
}

TEST(TVQPlcAttributesTest, IdsComeFromTheFirstTwoBytes) {
    TVQPlcAttributes attributes;
    EXPECT_FALSE(attributes.HasIds());
    EXPECT_EQ(attributes.ManufacturerId(), 0);
    attributes.SetBytes({34, 2, 0});
    EXPECT_TRUE(attributes.HasIds());
    EXPECT_EQ(attributes.ManufacturerId(), 34);
    EXPECT_EQ(attributes.ModelId(), 2);
    TVQPlcAttributes other = attributes;
    other.SetBytes({34, 2});
    // Both hold the ids 34 and 2, but equality covers all the bytes, so a differing length is
    // enough to make them unequal.
    EXPECT_FALSE(attributes == other);
}

}  // namespace
}  // namespace vq
