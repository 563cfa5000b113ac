// The pre-flight check on the example projects: each as it is passes, and each value the
// wire cannot carry or the message rules rule out is named once, in project terms.
#include "app/TVQPreflightCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "AppTestSupport.h"
#include "app/TVQCatalogueLookup.h"
#include "app/TVQDocument.h"
#include "app/TVQProjectOpener.h"
#include "platform/ScriptedHost.h"
#include "plchost/TVQPlcCatalogue.h"

namespace vq {
namespace {

using test::Markers;
using testing::Contains;
using testing::IsEmpty;

// The examples are read from the source tree, whose path the build passes in as VQ_SOURCE_DIR, so
// the tests do not depend on the folder they are started in.
const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

// One change to a sound project and the full line it must bring about, so the wording of a finding
// is tested together with the rule.
struct Case {
    const char* name;
    std::function<void(TVQProject&)> change;
    std::string expected;
};

class TVQPreflightCheckTest : public testing::Test {
protected:
    // The members are built in the order they are declared, so the scripted host is in place
    // before the catalogue lookup is made.
    TVQPreflightCheckTest() : scoped_(host_), lookup_(TVQPlcCatalogue::Application()) {}

    std::unique_ptr<TVQDocument> Open(const std::string& example) {
        // The opener is a temporary, while the lookup it is given belongs to the fixture and
        // outlives the documents opened with it.
        auto document = TVQProjectOpener(lookup_).Open(kExamples + example);
        // A fatal assertion may stand only in a function returning void, so this one records the
        // failure and goes on; the callers have to test for null themselves.
        EXPECT_NE(document, nullptr) << example;
        return document;
    }

    // Each change made to a fresh copy of the example gives its line among the findings.
    void ExpectEach(const std::string& example, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Opening the example again for every case keeps the changes from adding up, so a
            // finding belongs to the one change just made.
            const auto document = Open(example);
            ASSERT_NE(document, nullptr);
            c.change(*document->Project());
            const auto findings = TVQPreflightCheck::Findings(*document->Project());
            // The line has to be among the findings, not alone, because one change may break a
            // second rule too. On a mismatch the whole list is printed.
            EXPECT_THAT(findings, Contains(c.expected)) << testing::PrintToString(findings);
        }
    }

    static TVQPanel& Panel(TVQProject& project) { return project.Panels().front(); }
    // The index counts from 0 in stored order and is not the message number: in single-m1.vqx,
    // index 2 is message 5. An index past the end throws instead of reading beyond the list.
    static TVQMessage& Message(TVQProject& project, std::size_t i) { return Panel(project).Messages().at(i); }

    ScriptedHost host_;
    ScopedHost scoped_;
    TVQCatalogueLookup lookup_;
};

TEST_F(TVQPreflightCheckTest, EveryExampleCanBeWritten) {
    for (const char* example : {"single-m1.vqx", "single-m1l.vqx", "single-m1p.vqx", "single-m2.vqx",
                                "single-s1.vqx", "multi-panel.vqx", "thinkdo-tags.vqx"}) {
        SCOPED_TRACE(example);
        const auto document = Open(example);
        ASSERT_NE(document, nullptr);
        // This is also the ground for the tests below: as the untouched examples give no findings,
        // a line found after a change was caused by that change.
        EXPECT_THAT(TVQPreflightCheck::Findings(*document->Project()), IsEmpty());
    }
}

// single-m1.vqx: PLC messages 1, 2, 5; the local entries Setup (a folder, 256), Setpoint
// (level 1, a PLC-controlled decimal point, 255), Flow (level 1, 254), Plant A (253);
// first local message number 6.
TEST_F(TVQPreflightCheckTest, TextPanelValuesTheWireCannotCarry) {
    // Indices 0 to 2 are the PLC messages 1, 2 and 5, and 3 to 6 the local entries 256 down to
    // 253. Positions in findings count from 1: "Tank " takes 5 places and four digit markers 4
    // more, so the decimal point marker stands at 10. The bytes 0xFF, 0xFE and 0xFD mark digits of
    // data items 1, 2 and 3, and 0xFC marks the decimal point; each marker byte takes one place of
    // the text.
    ExpectEach(
        "single-m1.vqx",
        {
            {"data-item code in the text", [](TVQProject& p) { Message(p, 2).SetText("COST \xA3 HIGH"); },
             "Port 1, message 5: character 0xA3 at position 6 cannot be shown"},
            {"lowest data-item code", [](TVQProject& p) { Message(p, 2).SetText("\x80"); },
             "Port 1, message 5: character 0x80 at position 1 cannot be shown"},
            {"too long", [](TVQProject& p) { Message(p, 2).SetText("ALARM: HIGH TEMP NOW!!"); },
             "Port 1, message 5: text has 22 characters, the panel holds 20"},
            {"folder name too long", [](TVQProject& p) { Message(p, 3).SetText(std::string(20, 'F')); },
             "Port 1, local message 256: text has 20 characters, the panel holds 19 in a folder"},
            {"data item in a folder name",
             [](TVQProject& p) { Message(p, 3).SetText("Set " + Markers(0xFE, 2)); },
             "Port 1, local message 256: character 0xFE at position 5 cannot be shown"},
            {"level out of range", [](TVQProject& p) { Message(p, 4).SetLevel(257); },
             "Port 1, local message 255: level is 257, the panel holds 0 to 3"},
            {"negative level", [](TVQProject& p) { Message(p, 6).SetLevel(-1); },
             "Port 1, local message 253: level is -1, the panel holds 0 to 3"},
            {"folder too deep", [](TVQProject& p) { Message(p, 3).SetLevel(3); },
             "Port 1, local message 256: level is 3, the panel holds 0 to 2 for a folder"},
            {"level without its folder", [](TVQProject& p) { Message(p, 6).SetLevel(2); },
             "Port 1, local message 253: level 2 has no folder at level 1 above it"},
            {"folder flag", [](TVQProject& p) { Message(p, 3).SetFolder(INT32_MIN); },
             "Port 1, local message 256: folder flag is -2147483648, the panel holds 0 or 1"},
            {"too many digits for 16 bits",
             [](TVQProject& p) { Message(p, 1).SetText("Pump " + Markers(0xFF, 6)); },
             "Port 1, message 2, data item 1: 6 digit positions, Binary 16 holds 5"},
            {"too many digits for BCD 32",
             [](TVQProject& p) {
                 // The value type sets the limit: BCD uses four bits a digit, so 32 bits hold 8
                 // digits and the nine markers are one too many. In the case of Binary 16 the
                 // limit is 5, as its largest value is 65535.
                 Message(p, 5).Data2().SetValueType(TVQTag::kBcd32);
                 // The marker must be 0xFE, as that is the byte belonging to the second data item,
                 // whose type was set above.
                 Message(p, 5).SetText("Flow " + Markers(0xFE, 9));
             },
             "Port 1, local message 254, data item 2: 9 digit positions, BCD 32 holds 8"},
            {"stray decimal point marker",
             [](TVQProject& p) { Message(p, 0).SetText("Tank " + Markers(0xFF, 4) + Markers(0xFC, 1)); },
             "Port 1, message 1: decimal point marker at position 10 without a PLC-controlled decimal point"},
            {"PLC decimal point without its marker",
             [](TVQProject& p) { Message(p, 4).SetText("Setpoint " + Markers(0xFF, 4)); },
             "Port 1, local message 255: data item 1 has a PLC-controlled decimal point without its one "
             "marker "
             "after its last digit"},
            {"LED mode", [](TVQProject& p) { Panel(p).LedButtons().SetLedMode(3, 3); },
             "Port 1, LED 3: mode is 3, the panel holds 0 to 2"},
            {"button action", [](TVQProject& p) { Panel(p).LedButtons().SetButtonAction(4, -1); },
             "Port 1, F4: action is -1, the panel holds 0 to 2"},
            {"more addresses than the panel polls",
             [](TVQProject& p) {
                 // Each added message uses all three data items, so 100 of them bring 300
                 // addresses. The 309 in the finding leave nine for the example itself.
                 for (int n = 0; n < 100; ++n) {
                     TVQMessage& message = Panel(p).AddMessage();
                     // One digit marker for each item is enough to put it in use; the number of
                     // digits does not matter to the count of addresses.
                     message.SetText(Markers(0xFF, 1) + Markers(0xFE, 1) + Markers(0xFD, 1));
                 }
             },
             "Port 1: 309 PLC addresses, the panel holds 300"},
            {"encoded address length", [](TVQProject& p) { p.Attributes().SetEncodedAddressLength(300); },
             "Project: encoded address length is 300, the panel holds up to 255"},
            {"damaged attribute data", [](TVQProject& p) { p.Attributes().Bytes().resize(33); },
             "Project: the PLC attribute bytes hold no well-formed attribute data"},
            {"attribute data beyond one frame",
             [](TVQProject& p) {
                 std::vector<std::uint8_t>& bytes = p.Attributes().Bytes();
                 // The attribute data begins at offset 32 and its length counts the two length
                 // bytes as well, so 32 + 300 bytes make the block whole. It must be well formed,
                 // or the finding would be the one for damaged data, as when the bytes are cut to
                 // 33 and the length is left incomplete.
                 bytes.resize(32 + 300, 0);
                 // The length is stored low byte first: 300 is 1 * 256 + 44, so 44 goes here and 1
                 // into the next byte.
                 bytes[32] = 300 & 0xFF;
                 bytes[33] = 300 >> 8;
             },
             "Project: PLC attribute data has 300 bytes, the panel holds 247"},
        });
}

TEST_F(TVQPreflightCheckTest, TextPanelNumberingTheRulesRuleOut) {
    // The example's last PLC message is 5, so its first local number has to be 6. Giving message 5
    // the number 6 therefore reaches into the local range, and a first local number of 9 no longer
    // fits the messages. Local numbers follow from the place in the menu, so the entry that should
    // be 255 may not be called 200.
    ExpectEach(
        "single-m1.vqx",
        {
            {"duplicate number", [](TVQProject& p) { Message(p, 2).SetNumber(2); },
             "Port 1: messages 2 and 2 share a number"},
            {"PLC message among the local numbers", [](TVQProject& p) { Message(p, 2).SetNumber(6); },
             "Port 1, message 6: number is at or above the first local message number 6"},
            {"first local number out of range", [](TVQProject& p) { Panel(p).SetFirstLocalNumber(-1); },
             "Port 1: first local message number is -1, the panel holds 1 to 256"},
            {"first local number off the PLC messages",
             [](TVQProject& p) { Panel(p).SetFirstLocalNumber(9); },
             "Port 1: first local message number is 9, the PLC messages give 6"},
            {"PLC number 0", [](TVQProject& p) { Message(p, 0).SetNumber(0); },
             "Port 1, message 0: number is out of range, the panel holds 1 to 252"},
            {"PLC messages out of order",
             [](TVQProject& p) {
                 // Both numbers are exchanged, so the messages run 1, 5, 2. Changing just one of
                 // them would give a duplicate instead of a wrong order.
                 Message(p, 1).SetNumber(5);
                 Message(p, 2).SetNumber(2);
             },
             "Port 1, message 2: stands after message 5, PLC messages go in number order"},
            {"PLC message after the local ones",
             [](TVQProject& p) {
                 TVQMessage late(Message(p, 0));
                 // The number 3 is unused and below the first local number, so neither the rule on
                 // duplicates nor the one on the local range explains the finding; the place at
                 // the end of the list does.
                 late.SetNumber(3);
                 Panel(p).Messages().push_back(late);
             },
             "Port 1, message 3: stands after the local messages, PLC messages come first"},
            {"local number off its place", [](TVQProject& p) { Message(p, 4).SetNumber(200); },
             "Port 1, local message 200: number does not follow the menu order, which gives 255"},
        });
}

// single-s1.vqx: set-point rows 1-4, row 4 with a PLC-controlled decimal point.
TEST_F(TVQPreflightCheckTest, SetPointRows) {
    // Indices 0 to 3 are the rows 1 to 4. Other limits hold here than on a text panel: a row has
    // 16 characters instead of 20, marker bytes are refused in its text, numbers may go up to 256
    // instead of 252, and the first local number has to be 1. The fixed decimal point travels in
    // one byte, so 300 is above its limit of 255.
    ExpectEach("single-s1.vqx",
               {
                   {"marker byte in a row",
                    [](TVQProject& p) { Message(p, 0).SetText("Speed " + Markers(0xFF, 2)); },
                    "Port 1, message 1: character 0xFF at position 7 cannot be shown"},
                   {"too long", [](TVQProject& p) { Message(p, 0).SetText(std::string(17, 'S')); },
                    "Port 1, message 1: text has 17 characters, the panel holds 16"},
                   {"local entry", [](TVQProject& p) { Message(p, 3).SetPlcMessage(0); },
                    "Port 1, local message 4: a VQ-S1 holds set-point rows only"},
                   {"row number out of range", [](TVQProject& p) { Message(p, 3).SetNumber(257); },
                    "Port 1, message 257: number is out of range, the panel holds 1 to 256"},
                   {"duplicate row", [](TVQProject& p) { Message(p, 3).SetNumber(3); },
                    "Port 1: messages 3 and 3 share a number"},
                   {"first local number", [](TVQProject& p) { Panel(p).SetFirstLocalNumber(2); },
                    "Port 1: first local message number is 2, the set-point rows give 1"},
                   {"fixed decimal point beyond a byte",
                    [](TVQProject& p) { Message(p, 1).Data1().SetFixedDecimalPoint(300); },
                    "Port 1, message 2, data item 1: fixed decimal point is 300, the panel holds 0 to 255"},
               });
}

TEST_F(TVQPreflightCheckTest, MultiPanelFindingsNameTheirPort) {
    ExpectEach("multi-panel.vqx", {
                                      {"second panel",
                                       [](TVQProject& p) {
                                           // The last panel is the one on port 5, so the finding
                                           // must take the port from the panel itself and not from
                                           // its place in the list.
                                           TVQPanel& panel = p.Panels().back();
                                           // One character more than the 20 a text panel holds.
                                           panel.Messages().front().SetText(std::string(21, 'M'));
                                       },
                                       "Port 5, message 1: text has 21 characters, the panel holds 20"},
                                  });
}

}  // namespace
}  // namespace vq
