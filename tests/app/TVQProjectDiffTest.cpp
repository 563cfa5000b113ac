/*
 * Compares a PC project with the copy read from a panel and checks the lines that name their
 * differences. Most tests build the same project twice, change the panel's copy and look at the
 * lines that result. The pairing test takes a panel's messages apart into PLC and local lists,
 * edits these and commits them again, because committing renumbers the local entries and the
 * comparison has to see through that. The last test checks alone how marker and control bytes are
 * made readable in the quoted texts.
 */
#include "app/TVQProjectDiff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "AppTestSupport.h"

namespace vq {
namespace {

using test::Markers;
using testing::ElementsAre;
using testing::IsEmpty;

class TVQProjectDiffTest : public testing::Test {
protected:
    // Both sides go through this same function, so a difference can come only from the change made
    // afterwards. The values set here are the PC values in the expected lines.
    static void Build(TVQProject& project) {
        test::GiveIdecAttributes(project);
        // The panel stands on port 1 and holds two entries: message 1, with data item D100, and
        // the local entry 256.
        TVQPanel& panel = test::AddTextPanel(project, 3);
        // The password test searches its line for this value.
        panel.SetLocalPassword(1234);
        test::SetAddress(panel.LineRegister(1), "D1", 1);
        test::SetAddress(panel.Annunciator(), "D5", 5);
    }

    // The differences after one change to the device's copy.
    std::vector<std::string> After(const std::function<void(TVQProject&)>& change) {
        TVQProject pc;
        TVQProject device;
        Build(pc);
        Build(device);
        change(device);
        // The order of the arguments matters: the first project is called PC in the lines, the
        // second panel.
        return TVQProjectDiff::Differences(pc, device);
    }

    static TVQMessage& Message(TVQProject& project, std::size_t i) {
        // Index 0 is PLC message 1 and index 1 the local entry 256.
        return project.Panels().front().Messages().at(i);
    }
};

TEST_F(TVQProjectDiffTest, EqualProjectsHaveNoDifference) {
    EXPECT_THAT(After([](TVQProject&) {}), IsEmpty());
}

TEST_F(TVQProjectDiffTest, EachFieldIsNamedWithBothValues) {
    struct Case {
        const char* name;
        std::function<void(TVQProject&)> change;
        std::string expected;
    };
    // A line names the place, the field and both values in readable form, so four digit markers of
    // data item 1 appear as <1><1><1><1>. The address cases change D100 of message 1, while the
    // register and annunciator cases change the D1 and D5 set in Build.
    const Case cases[] = {
        {"text", [](TVQProject& p) { Message(p, 0).SetText("Lvl " + Markers(0xFF, 4)); },
         "Port 1, message 1: text differs (PC \"Level <1><1><1><1>\", panel \"Lvl <1><1><1><1>\")"},
        {"address",
         [](TVQProject& p) { test::SetAddress(Message(p, 0).Data1(), "D101", 101, TVQTag::kBcd16); },
         "Port 1, message 1, data item 1: address differs (PC D100, panel D101)"},
        {"value type", [](TVQProject& p) { Message(p, 0).Data1().SetValueType(TVQTag::kBinary16); },
         "Port 1, message 1, data item 1: value type differs (PC BCD 16, panel Binary 16)"},
        {"maximum", [](TVQProject& p) { Message(p, 0).Data1().SetMaximum(500); },
         "Port 1, message 1, data item 1: maximum differs (PC 9999, panel 500)"},
        {"access", [](TVQProject& p) { Message(p, 0).Data1().SetAccessType(TVQReadWriteTag::kReadOnly); },
         "Port 1, message 1, data item 1: access differs (PC read/write, panel read only)"},
        {"leading zeroes", [](TVQProject& p) { Message(p, 0).SetLeadingZeroes(1, true); },
         "Port 1, message 1, data item 1: leading zeroes differs (PC off, panel on)"},
        {"local entry", [](TVQProject& p) { Message(p, 1).SetLevel(1); },
         "Port 1, local message 256: level differs (PC 0, panel 1)"},
        {"line register", [](TVQProject& p) { p.Panels().front().LineRegister(1).SetAddress(""); },
         "Port 1, line 1 register: address differs (PC D1, panel none)"},
        {"annunciator", [](TVQProject& p) { test::SetAddress(p.Panels().front().Annunciator(), "D6", 6); },
         "Port 1, annunciator word: address differs (PC D5, panel D6)"},
        {"LED mode",
         [](TVQProject& p) { p.Panels().front().LedButtons().SetLedMode(2, TVQLedButtonSet::kByPlc); },
         "Port 1, LED 2: mode differs (PC By Button, panel By PLC)"},
        {"beeper", [](TVQProject& p) { p.Panels().front().SetEnableBeeper(false); },
         "Port 1: beeper differs (PC on, panel off)"},
        {"PLC attributes", [](TVQProject& p) { p.Attributes().Bytes()[3] = 4; },
         "Project: PLC attribute byte 3 differs (PC 3, panel 4)"},
        {"PLC", [](TVQProject& p) { p.Attributes().SetPlcName("Other PLC"); },
         "Project: PLC differs (PC IDEC  Computer Link - Rev B, panel Other PLC)"},
        {"message count", [](TVQProject& p) { p.Panels().front().Messages().pop_back(); },
         "Port 1: message count differs (PC 2, panel 1)"},
        // Values out of their field's range are named as they are, not as the nearest name.
        {"folder flag out of range", [](TVQProject& p) { Message(p, 1).SetFolder(INT32_MIN); },
         "Port 1, local message 256: folder differs (PC 0, panel -2147483648)"},
        {"folder flag against a folder", [](TVQProject& p) { Message(p, 1).SetFolder(2); },
         "Port 1, local message 256: folder differs (PC 0, panel 2)"},
        {"LED mode out of range", [](TVQProject& p) { p.Panels().front().LedButtons().SetLedMode(2, 7); },
         "Port 1, LED 2: mode differs (PC By Button, panel 7)"},
        {"button action out of range",
         [](TVQProject& p) { p.Panels().front().LedButtons().SetButtonAction(5, -1); },
         "Port 1, F5: action differs (PC Momentary, panel -1)"},
        {"value type read back as unknown", [](TVQProject& p) { Message(p, 0).Data1().SetValueType(-1); },
         "Port 1, message 1, data item 1: value type differs (PC BCD 16, panel -1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = After(c.change);
        // The expected line has to be among the results and need not be alone; the pairing test
        // compares whole lists.
        EXPECT_THAT(lines, testing::Contains(c.expected)) << testing::PrintToString(lines);
    }
}

// A panel with PLC messages 1-4 and the local entries A, B, C, D (numbered 256-253 by
// their place in the tree).
void FourAndFour(TVQProject& project) {
    test::GiveIdecAttributes(project);
    TVQPanel& panel = project.AddPanel(1);
    panel.SetPort(1);
    // CommitMessages takes the PLC messages and the local entries as two lists, so they are
    // gathered apart.
    std::vector<TVQMessage> plc;
    std::vector<TVQMessage> local;
    for (int n = 1; n <= 4; ++n) {
        TVQMessage message(&panel);
        // PLC messages bring their own number. The local entries below are given none, as theirs
        // comes from their place when they are committed.
        message.SetNumber(n);
        message.SetPlcMessage(1);
        message.SetText("Alarm " + std::to_string(n));
        plc.push_back(message);
        TVQMessage entry(&panel);
        entry.SetPlcMessage(0);
        // The letter follows the counter: n = 1 gives A and n = 4 gives D. The sum is an int, so
        // it is cast back to a character.
        entry.SetText(std::string(1, static_cast<char>('A' + n - 1)));
        local.push_back(entry);
    }
    // With PLC messages 1 to 4 the commit gives 5 as first local number, the PC value in the
    // expected lines.
    panel.CommitMessages(plc, local);
}

TEST(TVQProjectDiffPairing, OneMissingMessageIsOneLineNotAShiftOfEveryLaterOne) {
    TVQProject pc;
    // The PC side stays unchanged, so one project serves all cases; the device's is built anew for
    // each.
    FourAndFour(pc);
    struct Case {
        const char* name;
        std::function<void(std::vector<TVQMessage>&, std::vector<TVQMessage>&)> change;
        std::vector<std::string> expected;
    };
    // Numbers alone cannot pair local entries. Without B the device holds A 256, C 255 and D 254,
    // so pairing by number would set B against C and C against D. The expected result is a single
    // line for B beside the one for the count.
    const Case cases[] = {
        {"PLC message 2 missing",
         [](auto& plc, auto&) { plc.erase(plc.begin() + 1); },
         {"Port 1: message count differs (PC 8, panel 7)",
          "Port 1, message 2: message differs (PC present, panel none)"}},
        {"local entry B missing",
         [](auto&, auto& local) { local.erase(local.begin() + 1); },
         {"Port 1: message count differs (PC 8, panel 7)",
          "Port 1, local message 255: message differs (PC present, panel none)"}},
        {"an extra PLC message 5",
         [](auto& plc, auto&) {
             // The copy keeps the text of message 4 and differs in its number. A fifth PLC message
             // also moves the first local number from 5 to 6, hence the extra line.
             TVQMessage extra = plc.back();
             extra.SetNumber(5);
             plc.push_back(extra);
         },
         {"Port 1: first local message number differs (PC 5, panel 6)",
          "Port 1: message count differs (PC 8, panel 9)",
          "Port 1, message 5: message differs (PC none, panel present)"}},
        {"an extra local entry first, and B changed",
         [](auto&, auto& local) {
             TVQMessage extra = local.front();
             extra.SetText("New");
             local.insert(local.begin(), extra);
             // After the insertion the list runs New, A, B, C, D, so B is at index 2. On the
             // device B is now 254 and New is 256, yet the line for B says 255: a paired entry is
             // named by its number on the PC, an extra one by its number on the panel.
             local[2].SetText("b");
         },
         {"Port 1: message count differs (PC 8, panel 9)",
          "Port 1, local message 256: message differs (PC none, panel present)",
          "Port 1, local message 255: text differs (PC \"B\", panel \"b\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVQProject device;
        FourAndFour(device);
        TVQPanel& panel = device.Panels().front();
        std::vector<TVQMessage> plc;
        std::vector<TVQMessage> local;
        // The lists hold copies, in stored order, so they can be edited freely before the commit
        // puts them back.
        for (const TVQMessage& message : panel.Messages())
            (message.IsPlcMessage() ? plc : local).push_back(message);
        c.change(plc, local);
        // Committing again gives the local entries new numbers by place, which is the shift that
        // the comparison must not report.
        panel.CommitMessages(plc, local);
        // The whole list is compared, so a superfluous line or another order fails too. Lines
        // about the panel come before those about its messages.
        EXPECT_EQ(TVQProjectDiff::Differences(pc, device), c.expected);
    }
}

TEST_F(TVQProjectDiffTest, SameTextEncodedOtherwiseIsAnEncodedAddressDifference) {
    // The address text stays D100 while the encoded value becomes 99. The values in the line look
    // equal for that reason, so the field has to be called encoded address, and no second line for
    // the address may appear.
    const auto lines =
        After([](TVQProject& p) { test::SetAddress(Message(p, 0).Data1(), "D100", 99, TVQTag::kBcd16); });
    EXPECT_THAT(lines,
                ElementsAre("Port 1, message 1, data item 1: encoded address differs (PC D100, panel D100)"));
}

TEST_F(TVQProjectDiffTest, LocalPasswordIsNamedButNeverShown) {
    const auto lines = After([](TVQProject& p) { p.Panels().front().SetLocalPassword(98765); });
    // The whole line is fixed here, so the device's 98765 cannot be in it either.
    ASSERT_THAT(lines, ElementsAre("Port 1: local password differs"));
    EXPECT_EQ(lines[0].find("1234"), std::string::npos);
}

TEST_F(TVQProjectDiffTest, PanelsOnDifferentPortsAndModels) {
    TVQProject pc;
    TVQProject device;
    // Both sides start with the same system type and a panel of model 1 on port 2, so neither
    // gives a line by itself.
    for (TVQProject* project : {&pc, &device}) {
        test::GiveIdecAttributes(*project);
        project->SetSystemType(TVQProject::kMultiPanel);
        test::AddTextPanel(*project, 1, 2);
    }
    // The last two arguments are the model and the port: the PC gets model 4 on port 5, the device
    // model 2 on port 3.
    test::AddTextPanel(pc, 4, 5);
    test::AddTextPanel(device, 2, 3);
    device.FindPanel(2)->SetModel(2);
    // Panels are paired by port. Those of the PC come first, in their order, and then those that
    // just the device has, so port 3 stands after port 5.
    EXPECT_THAT(TVQProjectDiff::Differences(pc, device),
                ElementsAre("Port 2: model differs (PC VQ-M1/VQ-M1V, panel VQ-M1L)",
                            "Port 5: panel differs (PC VQ-M2, panel none)",
                            "Port 3: panel differs (PC none, panel VQ-M1L)"));
}

TEST_F(TVQProjectDiffTest, SystemTypeDifference) {
    // Build leaves the system type alone, so the PC side shows the single-panel type a project
    // starts with.
    const auto lines = After([](TVQProject& p) { p.SetSystemType(TVQProject::kMultiPanel); });
    EXPECT_THAT(lines,
                testing::Contains("Project: system type differs (PC single-panel, panel multi-panel)"));
}

TEST(TVQProjectDiffText, MarkersAndControlBytesAreVisible) {
    // A marker byte becomes the number of its data item in angle brackets, and the decimal point
    // marker becomes <.>. A control byte is written as a backslash, an x and two hexadecimal
    // digits. In the literal, the z ends the escape, as it is no hexadecimal digit.
    EXPECT_EQ(TVQProjectDiff::VisibleText("A" + Markers(0xFF, 2) + Markers(0xFC, 1) + Markers(0xFE, 1) +
                                          Markers(0xFD, 1) + "\x01z"),
              "A<1><1><.><2><3>\\x01z");
}

}  // namespace
}  // namespace vq
