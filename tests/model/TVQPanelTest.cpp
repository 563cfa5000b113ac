/*
 * Checks how a TVQPanel of model codes 1 to 5 looks after its records: defaults, conversion
 * between models, address counts, tag lists, comparison, reset and copying. The tests share a
 * project held by the fixture, because a panel and its tags point back to their project.
 * FullModel3Panel supplies a panel with non-default values, so that a lost or leftover record
 * shows up. BuildTagList has to run before TakeTagList, since it leaves in the panel's tags the
 * indexes by which they are found again. Models 1 to 4 are text panels; model 5 is the set-point
 * panel, which needs no local message.
 */
#include "model/TVQPanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModelTestSupport.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::Encoding;
using test::Marker;
using test::SetAddress;

// The project is a member, so it exists before the constructor body runs and outlives the panels
// that tests build on the stack with a pointer to it.
class PanelTest : public testing::Test {
protected:
    // The encoded address length is a project attribute, so it is set here, before a test gives a
    // tag its encoding.
    PanelTest() { project.Attributes().SetEncodedAddressLength(5); }

    // A message with data item 1 at an address; PLC message when number is given.
    TVQMessage& AddDataMessage(TVQPanel& panel, std::int32_t number, std::uint8_t id) {
        TVQMessage& message = panel.AddMessage();
        message.SetNumber(number);
        // A number below kFirstLocalNumber makes a PLC message (1); from that number on the
        // message is local (0).
        message.SetPlcMessage(number < TVQPanel::kFirstLocalNumber ? 1 : 0);
        // The marker in the text is what puts Data1 in use. An address alone does not, as the tag
        // list test shows with Data3.
        message.SetText("Value " + Marker(0xFF, 4));
        // The id goes into both address and encoding: 9 gives "D9" and Encoding(9), so tags with
        // different ids can be told apart.
        SetAddress(message.Data1(), "D" + std::to_string(id), Encoding(id));
        return message;
    }

    // A model 3 panel with every record filled.
    TVQPanel& FullModel3Panel() {
        TVQPanel& panel = project.AddPanel(3);
        panel.SetPort(4);
        TVQMessage& message = AddDataMessage(panel, 1, 1);
        // Protected, but not by the local password: this pair makes the panel use a PLC password
        // and brings the password register into the address count and the tag list.
        message.Data1().SetPasswordProtected(true);
        message.Data1().SetLocalPassword(false);
        panel.AddMessage().SetText("Menu");
        panel.SetFirstLocalNumber(2);
        SetAddress(panel.Annunciator(), "ANN", Encoding(20), TVQTag::kBinary16);
        SetAddress(panel.LedButtons().LedWord(), "LED", Encoding(21), TVQTag::kBinary16);
        panel.LedButtons().SetLedMode(2, 1);
        // An action is set, but the button word gets no address. The tag list test relies on that
        // empty word taking no place.
        panel.LedButtons().SetButtonAction(4, 2);
        // Registers 3 and 4 are filled although model 3 uses two lines, so that tests can show
        // they are left out of the list, the visit and the comparison.
        for (int n = 1; n <= 4; ++n)
            SetAddress(panel.LineRegister(n), "L" + std::to_string(n), Encoding(30 + n));
        SetAddress(panel.PlcPasswordRegister(), "PW", Encoding(40));
        // 4711 here and false below differ from a new panel's 0 and true, so a conversion or reset
        // that touches them can be seen.
        panel.SetLocalPassword(4711);
        panel.SetPlcMessageDelay(false);
        return panel;
    }

    TVQProject project;
};

TEST_F(PanelTest, NewPanelDefaults) {
    TVQPanel panel(&project, 2);
    EXPECT_EQ(panel.Port(), 1);
    EXPECT_TRUE(panel.Messages().empty());
    EXPECT_EQ(panel.FirstLocalNumber(), 0);
    // The annunciator has this value type even without an address, and ConvertFrom must restore it
    // when it empties the tag.
    EXPECT_EQ(panel.Annunciator().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(panel.LocalPassword(), 0u);
    EXPECT_TRUE(panel.EnableBeeper());
    EXPECT_TRUE(panel.PlcMessageDelay());
    EXPECT_TRUE(panel.DisplayCursor());
    EXPECT_EQ(panel.ModelName(), "VQ-M1L");
    EXPECT_FALSE(panel.IsSetPointPanel());
}

TEST_F(PanelTest, ConvertModel4ToModel1KeepsLinesOneAndTwo) {
    TVQPanel& old = project.AddPanel(4);
    old.SetPort(3);
    for (int n = 1; n <= 4; ++n) SetAddress(old.LineRegister(n), "L" + std::to_string(n), Encoding(n));
    AddDataMessage(old, 1, 9);

    // The target gets its model on construction. ConvertFrom keeps that model and takes from the
    // old panel what fits it.
    TVQPanel converted(&project, 1);
    converted.ConvertFrom(old);

    EXPECT_EQ(converted.Model(), 1);
    EXPECT_EQ(converted.Port(), 3);
    EXPECT_EQ(converted.LineRegister(1).Address(), "L1");
    EXPECT_EQ(converted.LineRegister(2).Address(), "L2");
    // Model 1 has two lines, so L3 and L4 must end up empty instead of lingering in registers it
    // does not use.
    EXPECT_TRUE(converted.LineRegister(3).IsEmpty());
    EXPECT_TRUE(converted.LineRegister(4).IsEmpty());
    ASSERT_EQ(converted.Messages().size(), 1u);
    // A message points to its panel. The conversion has to redirect that pointer, or it would
    // still lead to the old panel.
    EXPECT_EQ(converted.Messages()[0].Panel(), &converted);
}

TEST_F(PanelTest, ConvertModel3WithPlcPasswordToModel1DropsPasswordsAndAnnunciator) {
    const TVQPanel& old = FullModel3Panel();
    TVQPanel converted(&project, 1);
    converted.ConvertFrom(old);

    // The protection flag has to go together with the password register; otherwise the item would
    // ask for a PLC password that model 1 cannot hold.
    EXPECT_FALSE(converted.Messages()[0].Data1().PasswordProtected());
    EXPECT_FALSE(converted.UsesPlcPassword());
    EXPECT_TRUE(converted.PlcPasswordRegister().IsEmpty());
    EXPECT_EQ(converted.LocalPassword(), 0u);
    EXPECT_TRUE(converted.Annunciator().IsEmpty());
    EXPECT_EQ(converted.Annunciator().ValueType(), TVQTag::kBinary16);
    // What model 1 can use is carried over.
    EXPECT_EQ(converted.LedButtons(), old.LedButtons());
    EXPECT_EQ(converted.FirstLocalNumber(), 2);
    EXPECT_FALSE(converted.PlcMessageDelay());
    EXPECT_EQ(converted.Port(), 4);
}

TEST_F(PanelTest, ConvertBetweenTextAndSetPointPanelsDropsMessages) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
        bool keepsMessages;
        std::int32_t firstLocal;
    };
    // Going from models 1 to 4 to model 5, or back, drops messages, line registers and LED modes;
    // staying on one side keeps them. So 2 to 4 keeps first local number 7, while 1 to 5 falls
    // back to 0.
    const Case cases[] = {{1, 5, false, 0}, {5, 2, false, 0}, {5, 5, true, 7}, {2, 4, true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        TVQPanel& old = project.AddPanel(c.from);
        old.SetPort(2);
        AddDataMessage(old, 7, 1);
        old.SetFirstLocalNumber(7);
        old.LedButtons().SetLedMode(1, 2);
        SetAddress(old.LineRegister(1), "L1", Encoding(1));

        TVQPanel converted(&project, c.to);
        converted.ConvertFrom(old);
        EXPECT_EQ(converted.Model(), c.to);
        // The port is carried over even where the messages are dropped.
        EXPECT_EQ(converted.Port(), 2);
        EXPECT_EQ(converted.Messages().size(), c.keepsMessages ? 1u : 0u);
        EXPECT_EQ(converted.FirstLocalNumber(), c.firstLocal);
        EXPECT_EQ(converted.LineRegister(1).IsEmpty(), !c.keepsMessages);
        EXPECT_EQ(converted.LedButtons().LedMode(1), c.keepsMessages ? 2 : 0);
        // The reference "old" leads to this list element, so the element is removed last. The next
        // case then starts with an empty panel list.
        project.Panels().pop_back();
    }
}

// The count goes by the model and the message texts, not by filled addresses: none is set here.
// Model 3 has five fixed addresses (annunciator, LED word, button word, two lines), so 295
// messages give 300, and the PLC password register makes 301. Model 1 has no annunciator, hence 10
// + 4 = 14.
TEST_F(PanelTest, CountPlcAddresses) {
    struct Case {
        const char* what;
        std::int32_t model;
        int dataMessages;
        bool plcPassword;
        int count;
    };
    const Case cases[] = {
        {"model 3 at 301: over the limit", 3, 295, true, 301},
        {"model 3 without PLC password", 3, 295, false, 300},
        {"PLC password counts only on model 3", 1, 10, true, 14},
        {"model 4 fixed addresses", 4, 0, false, 6},
        {"model 5 fixed address", 5, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVQPanel panel(&project, c.model);
        for (int i = 0; i < c.dataMessages; ++i) {
            TVQMessage& message = panel.AddMessage();
            message.SetText("V" + Marker(0xFF, 2));
        }
        // Messages()[0] needs at least one message. A single protected item is enough to bring in
        // the password register.
        if (c.plcPassword && c.dataMessages > 0) {
            panel.Messages()[0].Data1().SetPasswordProtected(true);
            panel.Messages()[0].Data1().SetLocalPassword(false);
        }
        EXPECT_EQ(panel.CountPlcAddresses(), c.count);
    }
}

TEST_F(PanelTest, CountAddsEveryTagOfEveryMessage) {
    TVQPanel panel(&project, 1);
    // This message accounts for three addresses: Data1 through 0xFF, Data2 through 0xFE, and the
    // decimal point register of Data1.
    panel.AddMessage().SetText(Marker(0xFF, 2) + Marker(0xFC, 1) + Marker(0xFE, 1));
    panel.Messages()[0].Data1().SetPlcDecimalPoint(true);
    panel.AddMessage().SetText("x" + Marker(0xFD, 3));
    // Four fixed addresses of model 1, three from the first message and one from the second.
    EXPECT_EQ(panel.CountPlcAddresses(), 4 + 3 + 1);
}

TEST_F(PanelTest, NotConfiguredItems) {
    const std::string missing =
        "The following items have not been configured:\n\nNo Local Messages configured\n";
    TVQPanel textPanel(&project, 1);
    EXPECT_EQ(textPanel.NotConfiguredItems(), missing);
    TVQMessage& plc = textPanel.AddMessage();
    plc.SetPlcMessage(1);
    EXPECT_EQ(textPanel.NotConfiguredItems(), missing) << "PLC messages alone are not enough";
    // A message is local unless it is marked as a PLC message, and one local message empties the
    // report.
    textPanel.AddMessage();
    EXPECT_EQ(textPanel.NotConfiguredItems(), "");
    EXPECT_TRUE(textPanel.HasLocalMessage());

    TVQPanel setPoint(&project, 5);
    EXPECT_EQ(setPoint.NotConfiguredItems(), "");
}

TEST_F(PanelTest, TagListOrderWithPlcControlledDecimalPoint) {
    TVQPanel& panel = FullModel3Panel();
    TVQMessage& first = panel.Messages()[0];
    first.SetText("T=" + Marker(0xFF, 3) + Marker(0xFC, 1) + Marker(0xFE, 2));
    first.Data1().SetPlcDecimalPoint(true);
    SetAddress(first.Data1().DecimalPointRegister(), "DP", Encoding(2));
    SetAddress(first.Data2(), "D2", Encoding(3));
    // This item has an address but no marker in the text, so it must stay out of the list.
    SetAddress(first.Data3(), "NOT IN TEXT", Encoding(4));

    TVQTagList list;
    list.emplace_back(&project);  // a stale list is replaced
    panel.BuildTagList(list);

    std::vector<std::string> addresses;
    for (const TVQTag& tag : list) addresses.push_back(tag.Address());
    // Button word empty: no place. Line registers 3 and 4 unused on model 3.
    const std::vector<std::string> expected = {"D1", "DP", "D2", "ANN", "LED", "L1", "L2", "PW"};
    EXPECT_EQ(addresses, expected);
    // List indexes start at 1, and 65535 marks a tag without a place. BuildTagList writes them
    // into the panel's own tags as well as into the list entries.
    EXPECT_EQ(first.Data1().ListIndex(), 1u);
    EXPECT_EQ(first.Data1().DecimalPointRegister().ListIndex(), 2u);
    EXPECT_EQ(first.Data2().ListIndex(), 3u);
    EXPECT_EQ(first.Data3().ListIndex(), 65535u);
    EXPECT_EQ(panel.LedButtons().ButtonWord().ListIndex(), 65535u);
    EXPECT_EQ(panel.LineRegister(3).ListIndex(), 65535u);
    EXPECT_EQ(panel.PlcPasswordRegister().ListIndex(), 8u);
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].ListIndex(), i + 1);
}

TEST_F(PanelTest, TagListSkipsEmptyPlcPasswordRegisterAndUnusedRecords) {
    TVQPanel panel(&project, 1);
    AddDataMessage(panel, 1, 1);
    SetAddress(panel.LineRegister(1), "L1", Encoding(2));
    SetAddress(panel.Annunciator(), "ANN", Encoding(3));  // model 1 has none
    TVQTagList list;
    panel.BuildTagList(list);
    ASSERT_EQ(list.size(), 2u);
    // Five against a list of two: the count includes registers that have no address yet, while the
    // list leaves them out.
    EXPECT_EQ(panel.CountPlcAddresses(), 5);
    EXPECT_EQ(panel.PlcPasswordRegister().ListIndex(), 65535u);
    EXPECT_EQ(panel.Annunciator().ListIndex(), 65535u);

    TVQPanel setPoint(&project, 5);
    SetAddress(setPoint.LedButtons().LedWord(), "LED", Encoding(4));  // kept, never sent
    SetAddress(setPoint.LineRegister(1), "SEL", Encoding(5));
    // The list still holds the two tags of the first panel. They are replaced, not added to.
    setPoint.BuildTagList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Address(), "SEL");
}

TEST_F(PanelTest, ReadBackTakesEveryTagFromTheList) {
    TVQPanel& written = FullModel3Panel();
    TVQTagList list;
    // This runs before the copy is made, so that the copy inherits the indexes TakeTagList goes
    // by.
    written.BuildTagList(list);

    // What a read-back has: the records and their list indexes, no addresses yet.
    TVQPanel read(written);
    // The qualified call runs TVQTag's own Reset whatever the tag's derived type, so an override
    // in a derived type is not reached.
    read.VisitTags([](TVQTag& tag) { tag.TVQTag::Reset(); });
    EXPECT_FALSE(read == written);

    read.TakeTagList(list);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.PlcPasswordRegister().Address(), "PW");
}

TEST_F(PanelTest, VisitOrderOfTheRevalidationWalk) {
    TVQPanel& panel = FullModel3Panel();
    std::vector<const TVQTag*> seen;
    // Collecting pointers proves which tag objects are visited, not just equal ones. Fixed records
    // come first and message tags last, the reverse of the tag list, and empty tags such as the
    // button word are visited too.
    panel.VisitTags([&](TVQTag& tag) { seen.push_back(&tag); });
    const std::vector<const TVQTag*> expected = {
        &panel.LedButtons().LedWord(), &panel.LedButtons().ButtonWord(), &panel.Annunciator(),
        &panel.LineRegister(1),        &panel.LineRegister(2),           &panel.PlcPasswordRegister(),
        &panel.Messages()[0].Data1(),
    };
    EXPECT_EQ(seen, expected);

    TVQPanel four(&project, 4);
    seen.clear();
    four.VisitTags([&](TVQTag& tag) { seen.push_back(&tag); });
    // This is more than the six addresses CountPlcAddresses gives for model 4, as the annunciator
    // and the password register are visited as well.
    EXPECT_EQ(seen.size(), 8u);  // three words, four lines, password register

    TVQPanel setPoint(&project, 5);
    seen.clear();
    setPoint.VisitTags([&](TVQTag& tag) { seen.push_back(&tag); });
    EXPECT_EQ(seen, (std::vector<const TVQTag*>{&setPoint.LineRegister(1), &setPoint.LineRegister(2),
                                                &setPoint.PlcPasswordRegister()}));
}

TEST_F(PanelTest, EqualityAsDefined) {
    const TVQPanel& base = FullModel3Panel();
    struct Case {
        const char* what;
        // A lambda without captures converts to this function pointer.
        void (*change)(TVQPanel&);
        bool equal;
    };
    // Equality covers what the model uses and leaves out the port, so the same panel on another
    // port still compares equal.
    const Case cases[] = {
        {"copy", [](TVQPanel&) {}, true},
        {"port number", [](TVQPanel& p) { p.SetPort(1); }, true},
        {"line register 3 of a two-line model", [](TVQPanel& p) { p.LineRegister(3).Reset(); }, true},
        {"line register 2", [](TVQPanel& p) { p.LineRegister(2).Reset(); }, false},
        {"annunciator on model 3", [](TVQPanel& p) { p.Annunciator().Reset(); }, false},
        {"model", [](TVQPanel& p) { p.SetModel(1); }, false},
        {"first local number", [](TVQPanel& p) { p.SetFirstLocalNumber(3); }, false},
        {"message text", [](TVQPanel& p) { p.Messages()[1].SetText("Other"); }, false},
        {"message count", [](TVQPanel& p) { p.Messages().pop_back(); }, false},
        {"LED mode", [](TVQPanel& p) { p.LedButtons().SetLedMode(1, 2); }, false},
        {"local password", [](TVQPanel& p) { p.SetLocalPassword(1); }, false},
        {"PLC password register", [](TVQPanel& p) { p.PlcPasswordRegister().Reset(); }, false},
        {"beeper", [](TVQPanel& p) { p.SetEnableBeeper(false); }, false},
        {"display cursor", [](TVQPanel& p) { p.SetDisplayCursor(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one change from reaching the next.
        TVQPanel other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal);
    }
    TVQPanel model1(&project, 1);
    TVQPanel model1Other(&project, 1);
    SetAddress(model1Other.Annunciator(), "ANN", Encoding(1));
    EXPECT_TRUE(model1 == model1Other) << "the annunciator counts on model 3 only";
}

TEST_F(PanelTest, ResetAllTagsAndClearForReadBack) {
    TVQPanel& panel = FullModel3Panel();
    panel.ResetAllTags();
    int withAddress = 0;
    panel.VisitTags([&](TVQTag& tag) { withAddress += tag.IsEmpty() ? 0 : 1; });
    EXPECT_EQ(withAddress, 0);
    EXPECT_EQ(panel.Messages().size(), 2u) << "a reset keeps the messages";
    EXPECT_EQ(panel.LedButtons().LedMode(2), 1) << "and the modes";

    // The beeper is switched off here and FullModel3Panel has switched off the message delay, so
    // the checks below see both really return to true.
    panel.SetEnableBeeper(false);
    panel.ClearForReadBack();
    EXPECT_TRUE(panel.Messages().empty());
    EXPECT_EQ(panel.LedButtons().LedModes(), (std::array<std::int32_t, 5>{}));
    EXPECT_EQ(panel.LedButtons().ButtonActions(), (std::array<std::int32_t, 5>{}));
    EXPECT_TRUE(panel.EnableBeeper());
    EXPECT_TRUE(panel.PlcMessageDelay());
    EXPECT_TRUE(panel.DisplayCursor());
}

TEST_F(PanelTest, CopyAndAssignmentReOwnMessages) {
    TVQProject other;
    TVQPanel& source = FullModel3Panel();
    // Copy construction takes over the source's project, whereas the assignment below keeps the
    // target's own project and hands the tags over to it.
    TVQPanel copy(source);
    EXPECT_EQ(copy.Messages()[0].Panel(), &copy);
    EXPECT_EQ(copy.Project(), &project);

    TVQPanel target(&other, 1);
    target = source;
    EXPECT_EQ(target.Project(), &other);
    EXPECT_EQ(target.Model(), 3);
    EXPECT_EQ(target.Port(), 4);
    EXPECT_EQ(target.Messages()[0].Panel(), &target);
    EXPECT_EQ(target.Messages()[0].Data1().Project(), &other);
    EXPECT_EQ(target.LineRegister(1).Project(), &other);
    EXPECT_EQ(target.LedButtons().LedWord().Project(), &other);

    // The message's panel pointer must follow the move, or it would lead to the moved-from copy,
    // which is not used after this.
    TVQPanel moved(std::move(copy));
    EXPECT_EQ(moved.Messages()[0].Panel(), &moved);
}

}  // namespace
}  // namespace vq
