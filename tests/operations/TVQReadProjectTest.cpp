// Reading a project back: detection of what is connected, the panels and PLC made from
// the status replies, the four reads, and their failures.
#include <gtest/gtest.h>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"
#include "link/TVQTagTableFormat.h"
#include "plchost/TVQPlcMessages.h"

namespace vq {
namespace {

using test::Bytes;
using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// The first two values are the manufacturer and model ids, as LookUpPlc takes them and the P007
// text prints them. A simulated device needs a driver that an installed module serves, or the read
// ends right after the status request.
const TVQSimDriverId kIdecDriver{39, 1, 'A'};

class ReadProject : public test::OperationTest {
protected:
    // A fresh project as the read command makes it: one placeholder panel.
    ReadProject() { read.AddPanel(1); }

    // Returns whether the whole read finished. onPost is handed the running context, which lets a
    // test cancel at a chosen step.
    bool Read(RecordingWindow& window, std::function<void(TVQOperationContext&)> onPost = {}) {
        return Run(read, TVQOperationContext::kRead, window, "", std::move(onPost));
    }

    // Filled by the operation. The placeholder only gives the read something to start from: the
    // panels found take its place, and with an unknown device the list ends up empty.
    TVQProject read;
};

TEST_F(ReadProject, DirectlyConnectedPanelIsFoundAt9600Baud) {
    TVQSimConfig config = SimulatedDevice::Panel(4);
    config.panel.driver = kIdecDriver;
    UseDevice(config);
    // Starts at the other speed, so the 9600 checked below must have been set by the read itself.
    TVQXComm::SetCommBaudRate(38400);
    RecordingWindow window;
    ASSERT_TRUE(Read(window)) << testing::PrintToString(window.errors);
    EXPECT_EQ(read.SystemType(), TVQProject::kSinglePanel);
    ASSERT_EQ(read.Panels().size(), 1u);
    EXPECT_EQ(read.Panels().front().Model(), 4);
    EXPECT_EQ(read.Panels().front().Port(), 1);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 9600u);
    EXPECT_EQ(read.Attributes().PlcName(), test::Installation::Get().LookUpPlc(39, 1).name);
    EXPECT_EQ(read.Attributes().Bytes().size(), 32u + 2u);  // the header, then the empty data's length
    EXPECT_EQ(window.Steps().back(), TVQProjectHelper::kStepReadFinished);
}

TEST_F(ReadProject, MultiplexerIsFoundAt38400BaudWithThePanelsOnItsPorts) {
    // Each pair is port, then model: model 2 on port 1 and model 5 on port 4.
    TVQSimConfig config = SimulatedDevice::Multiplexer({{1, 2}, {4, 5}});
    config.mux.driver = kIdecDriver;
    UseDevice(config);
    TVQXComm::SetCommBaudRate(9600);
    RecordingWindow window;
    ASSERT_TRUE(Read(window)) << testing::PrintToString(window.errors);
    EXPECT_EQ(read.SystemType(), TVQProject::kMultiPanel);
    ASSERT_EQ(read.Panels().size(), 2u);
    EXPECT_EQ(read.FindPanel(1)->Model(), 2);
    EXPECT_EQ(read.FindPanel(4)->Model(), 5);
    // Entry i belongs to port i + 1 and holds the model found there, 0 for an empty port. Model 5
    // on port 4 is therefore the fourth entry.
    EXPECT_EQ(read.PortTable().Entries(), (std::array<std::int32_t, 5>{2, 0, 0, 5, 0}));
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
    EXPECT_EQ(device->Mux().Port(), 0);
    // Every port is asked, the empty ones too, and the multiplexer is left on port 0.
    std::vector<int> switches;
    for (const test::Command& c : device->Commands()) {
        // Opcode 193 is the port switch, and its first payload byte is the port.
        if (c.opcode == 193) switches.push_back(c.payload[0]);
    }
    EXPECT_EQ(switches, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
}

TEST_F(ReadProject, EverySlotRequestShowsItsNumber) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.panel.driver = kIdecDriver;
    UseDevice(config);
    RecordingWindow window;
    ASSERT_TRUE(Read(window));
    std::vector<std::string> slots;
    for (const TVQNotification& n : window.all) {
        // Each slot's text, once (a slot's request repeats the text of the one before).
        if (n.kind == TVQNotification::Kind::kProgress && n.step == TVQProjectHelper::kStepMessageSlot &&
            (slots.empty() || slots.back() != n.message)) {
            slots.push_back(n.message);
        }
    }
    // Slots run from 0 to 256 inclusive, which makes 257 texts.
    ASSERT_EQ(slots.size(), 257u);
    EXPECT_EQ(slots.front(), "Reading message 0...");
    EXPECT_EQ(slots.back(), "Reading message 256...");
}

TEST_F(ReadProject, LocalEntriesComeBackWithTheirProjectNumbers) {
    // PLC messages 1 and 2 and two local entries: the panel holds them as 1-4, first local 3.
    ProjectMaker maker(test::kIdec);
    std::unique_ptr<TVQProject> project = maker.Make(false);
    TVQPanel& panel = project->AddPanel(1);
    std::vector<TVQMessage> plc(2, TVQMessage(&panel));
    plc[0].SetNumber(1);
    plc[1].SetNumber(2);
    std::vector<TVQMessage> locals(2, TVQMessage(&panel));
    locals[0].SetText("Menu");
    locals[1].SetText("More");
    for (TVQMessage& m : plc) {
        m.SetPlcMessage(1);
        m.SetText("Alarm");
    }
    // Local entries get their panel numbers after the PLC messages: with two PLC messages the
    // first local is 3 and the second 4.
    panel.CommitMessages(plc, locals);
    ASSERT_EQ(panel.FirstLocalNumber(), 3);
    UseDevice(SimulatedDevice::Panel(1));
    RecordingWindow written;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, written));
    // Messages in the simulated memory are keyed by panel number, so entry 4 is the second local,
    // "More".
    EXPECT_EQ(device->PanelOn(0).Memory().messages.count(4), 1u);

    RecordingWindow window;
    ASSERT_TRUE(Read(window));
    std::vector<std::pair<int, bool>> numbers;
    for (const TVQMessage& m : read.Panels().front().Messages())
        numbers.emplace_back(m.Number(), m.IsPlcMessage());
    // In the project, local entries count down from 256, while the panel holds them counting up
    // from the first local number. Panel number 3 comes back as 256 and 4 as 255, and the PLC
    // messages keep 1 and 2.
    EXPECT_EQ(numbers, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {256, false}, {255, false}}));
}

TEST_F(ReadProject, PanelWithAPlcThatNoModuleServesReportsP007) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.panel.driver = {99, 9, 'A'};
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error P007: PLC dll for this PLC "
                                        "(Manufacturer ID : 99, Model ID : 9)\nnot found in this system"}));
    // Opcode 18 is the status request. The driver is looked up from its reply, so a PLC that no
    // module serves ends the read before any project data is asked for.
    EXPECT_EQ(device->Opcodes(), (std::vector<std::uint8_t>{18}));
}

TEST_F(ReadProject, PanelWithoutADriverReportsP007WithZeroIds) {
    // The configuration is left without a driver, and the status reply then yields 0 for both ids.
    // That goes down the same P007 path as an unknown PLC.
    UseDevice(SimulatedDevice::Panel(2));
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    ASSERT_EQ(window.errors.size(), 1u);
    EXPECT_NE(window.errors[0].find("(Manufacturer ID : 0, Model ID : 0)"), std::string::npos);
}

TEST_F(ReadProject, UnknownDeviceShowsZ008AndReadsNothing) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.panel.wrongModel = true;
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    // An unknown device is told in a message box of the host and not as an error notification, so
    // the window's list stays empty although the read failed.
    EXPECT_TRUE(window.errors.empty());
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "Error Z008:  Invalid Device Type");
    EXPECT_EQ(host.Boxes()[0].Icon(), MB_ICONSTOP);
    EXPECT_TRUE(read.Panels().empty());
}

TEST_F(ReadProject, UnknownPanelBehindTheMultiplexerIsSkippedWithItsPort) {
    TVQSimConfig config = SimulatedDevice::Multiplexer({{2, 1}, {3, 1}});
    config.mux.driver = kIdecDriver;
    // The ports array counts from 0, so index 2 is port 3, the port named in the box text.
    config.mux.ports[2]->wrongModel = true;
    UseDevice(config);
    RecordingWindow window;
    ASSERT_TRUE(Read(window)) << testing::PrintToString(window.errors);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "ERROR On Port 3. Error Z008:  Invalid Device Type");
    // One unknown panel does not fail a multiplexer read: it is left out and the panel on port 2
    // is still read.
    ASSERT_EQ(read.Panels().size(), 1u);
    EXPECT_EQ(read.Panels().front().Port(), 2);
}

TEST_F(ReadProject, NothingAnsweringAtEitherSpeedIsATimeOut) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    // With 1 here no request gets an answer, though the device still logs the commands it hears.
    config.faults.dropEvery = 1;
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    EXPECT_EQ(window.errors, (std::vector<std::string>{"ERROR On COM Port. " + Timeout()}));
    // The status request twice at 9600; the multiplexer's port switch goes out at 38400,
    // which a panel does not hear.
    EXPECT_EQ(device->Opcodes(), (std::vector<std::uint8_t>{18, 18}));
    // The speed stays at the last one tried, because nothing answered to settle it.
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);
}

// A tag table as a panel would hold it, with count entries of the given encoded address.
Bytes TagTable(std::size_t announced, std::size_t entries, const Bytes& encoded) {
    // The count comes first, high byte before low: 301 gives 1 and 45. It is passed apart from the
    // number of entries so that a test can make the two disagree.
    Bytes table{static_cast<std::uint8_t>(announced >> 8), static_cast<std::uint8_t>(announced), 5};
    for (std::size_t i = 0; i < entries; ++i) {
        // Each entry is these three bytes followed by the encoded address. With five address
        // bytes, 301 entries make 3 + 301 * 8 = 2411 bytes.
        table.insert(table.end(), {0, 5, 2});
        table.insert(table.end(), encoded.begin(), encoded.end());
    }
    return table;
}

class ReadTagTable : public ReadProject {
protected:
    // The driver lets the read get past the PLC lookup to the tag table. Tests put their table
    // into the device's memory afterwards, since UseDevice makes the device.
    void SetUp() override {
        TVQSimConfig config = SimulatedDevice::Panel(1);
        config.panel.driver = kIdecDriver;
        UseDevice(config);
    }
};

TEST_F(ReadTagTable, MoreThan300TagsForAPanelIsT006) {
    device->PanelOn(0).Memory().tagTable = TagTable(301, 301, {255, 3, 0, 100, 255});
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error T006:  Error in reading PLC Addresses"}));
}

TEST_F(ReadTagTable, MoreEntriesThanALimitIsT006EvenWhenTheCountIsSmall) {
    // The table announces 3 tags but carries 301 entries, so a limit checked on the announced
    // count alone would let it through.
    device->PanelOn(0).Memory().tagTable = TagTable(3, 301, {255, 3, 0, 100, 255});
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error T006:  Error in reading PLC Addresses"}));
}

// The limit of 300 is inclusive. This calls the helper directly, because the tags it collected are
// looked at through PanelTags.
TEST_F(ReadTagTable, ThreeHundredTagsAreTaken) {
    device->PanelOn(0).Memory().tagTable = TagTable(300, 300, {255, 3, 0, 100, 255});
    TVQOperationContext context(read, TVQOperationContext::kRead);
    // The environment has to be set before OpenLink, which is reached through it and leads to the
    // simulated device.
    context.SetEnvironment(device->Environment());
    TVQProjectHelper helper(context);
    std::unique_ptr<TVQXComm> link = context.Environment().OpenLink("sim", &read);
    ASSERT_TRUE(helper.ReadTagTable(*link, read.Attributes(), false));
    ASSERT_EQ(helper.PanelTags().size(), 300u);
    const TVQTag& last = helper.PanelTags()[299];
    EXPECT_EQ(Bytes(last.AddressInfo().Encoded(), last.AddressInfo().Encoded() + 5),
              (Bytes{255, 3, 0, 100, 255}));
    EXPECT_EQ(last.ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(last.AddressInfo().Access(), 0);
    EXPECT_EQ(read.Attributes().EncodedAddressLength(), 5);
}

TEST_F(ReadTagTable, AnAddressTheDriverCannotRebuildFailsTheRead) {
    // Differs from the accepted address only in its second byte, 99 instead of 3, which the driver
    // module refuses as an address type.
    device->PanelOn(0).Memory().tagTable = TagTable(1, 1, {255, 99, 0, 100, 255});
    RecordingWindow window;
    EXPECT_FALSE(Read(window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error in rebuilding the tag list"}));
    // The module says what it refused, then the read says it failed.
    EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Error T02_2: Invalid Address Type",
                                                      "Error in rebuilding the tag list"}));
}

TEST_F(ReadProject, CancelDuringTheMessagesEndsTheReadWithoutAMessage) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    config.panel.driver = kIdecDriver;
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Read(window, [](TVQOperationContext& context) {
        // The hook cancels as soon as the first slot step is posted. The request for slot 0 still
        // goes out, and the read stops before slot 1.
        if (context.Step() == TVQProjectHelper::kStepMessageSlot) context.Cancel();
    }));
    EXPECT_TRUE(window.errors.empty());
    std::size_t slotReads = 0;
    for (const test::Command& c : device->Commands()) slotReads += c.opcode == 180 ? 1 : 0;
    EXPECT_EQ(slotReads, 2u);  // the start and slot 0
}

TEST_F(ReadProject, MultiplexerAttributeBlockStartsWithItsLengthLessTheCheck) {
    TVQSimConfig config = SimulatedDevice::Multiplexer({});
    UseDevice(config);
    // The helper is called without the detection that would choose a speed, so the multiplexer's
    // speed is set by hand.
    TVQXComm::SetCommBaudRate(38400);
    // Length 0x0012 counts itself, 14 data bytes and the check.
    Bytes block{0x12, 0x00};
    for (std::uint8_t b = 1; b <= 14; ++b) block.push_back(b);
    // These two bytes are the check. They must not turn up in the attributes.
    block.insert(block.end(), {0xAB, 0xCD});
    device->Mux().Memory().muxPlcAttributes = block;
    read.SetSystemType(TVQProject::kMultiPanel);
    TVQOperationContext context(read, TVQOperationContext::kRead);
    context.SetEnvironment(device->Environment());
    TVQProjectHelper helper(context);
    std::unique_ptr<TVQXComm> link = context.Environment().OpenLink("sim", &read);
    TVQPlcAttributes attributes;
    // The 32 bytes stand for a header already in place. The block read is appended after it and
    // leaves it as it was.
    attributes.SetBytes(Bytes(32, 0));
    ASSERT_TRUE(helper.ReadMuxPlcAttributes(*link, attributes));
    Bytes expected(32, 0);
    // The stored length is 18 - 2 = 16, low byte first: it still counts itself and the 14 data
    // bytes, but no longer the check.
    expected.insert(expected.end(), {0x10, 0x00});
    for (std::uint8_t b = 1; b <= 14; ++b) expected.push_back(b);
    EXPECT_EQ(attributes.Bytes(), expected);
}

}  // namespace
}  // namespace vq
