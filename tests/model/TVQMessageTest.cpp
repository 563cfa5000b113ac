/*
 * Checks which data items a message has and how that choice runs through counting, listing,
 * visiting and comparing. On a text panel the marker characters in the text decide; on a set-point
 * panel the set-point flag takes over for data item 1. Tags that the text does not call for may
 * still hold values, and those must not affect equality. Each message also points to its panel,
 * which supplies the model and the initial maximum.
 */
#include "model/TVQMessage.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/TVQPanel.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::Encoding;
using test::Marker;
using test::SetAddress;

// One character of each marker, that is a field one digit wide; tests repeat a marker to widen the
// field.
const std::string kD1 = Marker(TVQMessage::kData1Marker, 1);
const std::string kD2 = Marker(TVQMessage::kData2Marker, 1);
const std::string kD3 = Marker(TVQMessage::kData3Marker, 1);
const std::string kDp = Marker(TVQMessage::kDecimalPointMarker, 1);

class MessageTest : public testing::Test {
protected:
    MessageTest() { project.Attributes().SetEncodedAddressLength(5); }
    TVQProject project;
    TVQPanel& textPanel = project.AddPanel(1);
    TVQPanel& setPointPanel = project.AddPanel(5);
};

TEST_F(MessageTest, NewMessageTakesItsMaximumFromThePanel) {
    TVQMessage message(&textPanel);
    EXPECT_EQ(message.Number(), 0);
    EXPECT_EQ(message.PlcMessage(), 0);
    EXPECT_EQ(message.Data1().Maximum(), 9999);
    EXPECT_EQ(message.Data1().DefaultMaximum(), 9999);
    EXPECT_EQ(message.Data1().Project(), &project);
    EXPECT_EQ(message.PanelModel(), 1);
}

// The count is of tags, not of marker characters: two adjacent data item 2 markers are one item of
// two digits. A PLC decimal point adds its register as a further tag, so data item 1 alone then
// counts 2.
TEST_F(MessageTest, TagCountFollowsTheMarkersAndTheModel) {
    struct Case {
        const char* what;
        bool setPointPanel;
        std::string text;
        bool plcDecimalPoint;
        bool setPointEnabled;
        int count;
        int digits1;
    };
    const Case cases[] = {
        {"plain text", false, "Hello", false, false, 0, 0},
        {"three-digit data item 1", false, "Temp " + Marker(0xFF, 3), false, false, 1, 3},
        {"with PLC decimal point", false, "Temp " + Marker(0xFF, 3) + kDp, true, false, 2, 3},
        {"data items 2 and 3", false, "A" + kD2 + kD2 + "B" + kD3, false, false, 2, 0},
        {"all three", false, kD1 + kD2 + kD3, false, false, 3, 1},
        {"set-point row in use", true, "Speed", false, true, 1, 0},
        {"set-point row with variable point", true, "Speed", true, true, 2, 0},
        {"set-point row disabled", true, "Speed", false, false, 0, 0},
        {"set-point flag on a text panel", false, "Speed", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVQMessage message(c.setPointPanel ? &setPointPanel : &textPanel);
        message.SetText(c.text);
        message.Data1().SetPlcDecimalPoint(c.plcDecimalPoint);
        message.SetSetPointEnabled(c.setPointEnabled);
        EXPECT_EQ(message.TagCount(), c.count);
        EXPECT_EQ(message.MarkerCount(TVQMessage::kData1Marker), c.digits1);
    }
}

// Having a record and being listed are separate questions. A disabled row still has data item 1 in
// its record, but it joins the tag list only once the set-point flag is on.
TEST_F(MessageTest, DisabledSetPointRowHasARecordButNoListEntry) {
    TVQMessage row(&setPointPanel);
    row.SetText("Speed");
    SetAddress(row.Data1(), "V2000", Encoding(1));
    EXPECT_TRUE(row.HasData1Record());
    EXPECT_FALSE(row.ListsData1());
    TVQTagList list;
    row.Data1().SetListIndex(3);
    row.AddToList(list);
    EXPECT_TRUE(list.empty());
    // 65535 marks an item that has no place in the list. AddToList() must write it even when it
    // adds nothing, or the 3 set above would survive.
    EXPECT_EQ(row.Data1().ListIndex(), 65535u) << "an absent item must not keep a stale position";
    row.SetSetPointEnabled(true);
    row.AddToList(list);
    EXPECT_EQ(list.size(), 1u);
}

// Blanks and tabs are ignored at both ends only. Inside the text every character counts, including
// markers, since their number sets the width of a field.
TEST_F(MessageTest, EqualityIgnoresSurroundingWhiteSpaceOnly) {
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        bool equal;
    };
    const Case cases[] = {
        {"trailing spaces", "Pump on", "Pump on   ", true},
        {"leading and trailing", "  Pump on\t", "Pump on", true},
        {"inner spaces differ", "Pump  on", "Pump on", false},
        {"case differs", "Pump on", "pump on", false},
        {"markers kept", "T=" + Marker(0xFF, 3) + " ", "T=" + Marker(0xFF, 3), true},
        {"marker count differs", "T=" + Marker(0xFF, 3), "T=" + Marker(0xFF, 2), false},
        {"all white", "   ", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVQMessage a(&textPanel);
        TVQMessage b(&textPanel);
        a.SetText(c.a);
        b.SetText(c.b);
        EXPECT_EQ(a == b, c.equal);
    }
}

TEST_F(MessageTest, EqualityComparesDataItemsOnlyWhereTheTextHasThem) {
    TVQMessage base(&textPanel);
    base.SetNumber(3);
    base.SetPlcMessage(1);
    base.SetText("Level " + kD1);
    SetAddress(base.Data1(), "V1", Encoding(1));
    SetAddress(base.Data2(), "V2", Encoding(2));  // not in the text: ignored

    struct Case {
        const char* what;
        void (*change)(TVQMessage&);
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](TVQMessage&) {}, true},
        {"absent data item 2 differs", [](TVQMessage& m) { m.Data2().Reset(); }, true},
        {"data item 1 differs", [](TVQMessage& m) { SetAddress(m.Data1(), "V9", Encoding(9)); }, false},
        {"number", [](TVQMessage& m) { m.SetNumber(4); }, false},
        {"folder", [](TVQMessage& m) { m.SetFolder(1); }, false},
        {"level", [](TVQMessage& m) { m.SetLevel(1); }, false},
        {"PLC flag", [](TVQMessage& m) { m.SetPlcMessage(0); }, false},
        {"set-point flag", [](TVQMessage& m) { m.SetSetPointEnabled(true); }, false},
        {"leading zeroes 3", [](TVQMessage& m) { m.SetLeadingZeroes(3, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so a change made by one cannot hide or cause a
        // difference in the next.
        TVQMessage other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
}

// Data item 2 has no address here and is still visited. Tags are compared by pointer, so the
// visitor has to receive the message's own tags, each once and with the decimal point register
// right after data item 1.
TEST_F(MessageTest, VisitsDataItemsInOrderIncludingEmptyOnes) {
    TVQMessage message(&textPanel);
    message.SetText(kD1 + kDp + kD2 + kD3);
    message.Data1().SetPlcDecimalPoint(true);
    SetAddress(message.Data1(), "A1", Encoding(1));
    SetAddress(message.Data3(), "A3", Encoding(3));
    std::vector<const TVQTag*> seen;
    message.VisitTags([&](TVQTag& tag) { seen.push_back(&tag); });
    const std::vector<const TVQTag*> expected = {&message.Data1(), &message.Data1().DecimalPointRegister(),
                                                 &message.Data2(), &message.Data3()};
    EXPECT_EQ(seen, expected);

    TVQMessage row(&setPointPanel);  // a VQ-S1 row always visits data item 1
    row.SetText("Speed");
    seen.clear();
    // The set-point flag is off, so this row would add nothing to a tag list, yet VisitTags()
    // still reaches its data item 1.
    row.VisitTags([&](TVQTag& tag) { seen.push_back(&tag); });
    EXPECT_EQ(seen, std::vector<const TVQTag*>{&row.Data1()});
}

// Assignment copies the content but not the owner, so a message can be overwritten in place
// without leaving its panel. The copy constructor has no earlier owner to keep and takes over the
// panel of the source.
TEST_F(MessageTest, AssignmentKeepsTheOwningPanel) {
    TVQMessage source(&setPointPanel);
    source.SetNumber(9);
    source.SetText("Row");
    TVQMessage target(&textPanel);
    target = source;
    EXPECT_EQ(target.Number(), 9);
    EXPECT_EQ(target.Text(), "Row");
    EXPECT_EQ(target.Panel(), &textPanel);
    TVQMessage copy(source);
    EXPECT_EQ(copy.Panel(), &setPointPanel);
}

}  // namespace
}  // namespace vq
