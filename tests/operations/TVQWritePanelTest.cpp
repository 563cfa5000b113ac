// Writing a single panel: what the panel receives, in which order, the progress it
// reports, the trace notes, and the failures before and during the write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"
#include "TVQTransferLog.h"
#include "link/TVQPlcAttrData.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;
using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// Writes one panel to a simulated device and checks what arrives there. A test first puts a panel
// in the project and installs a device, then performs the write with Run, and last compares the
// recorded commands, the simulated panel's memory and the notifications or boxes it caused. The
// success tests fix the order of the phases and the exact bytes. The cancel and failure tests look
// at which commands went out before the stop, because that shows whether the panel's contents were
// touched. The opcode constants pick one phase out of the recorded traffic.
constexpr std::uint8_t kStatus = 18;
constexpr std::uint8_t kClear = 11;
constexpr std::uint8_t kWriteMsg = 181;
constexpr std::uint8_t kWriteTag = 183;
constexpr std::uint8_t kWriteSysAttr = 185;
constexpr std::uint8_t kLoadPlc = 186;
constexpr std::uint8_t kWritePlcAttr = 188;

// The number is sent high byte first: payload bytes 1 and 3 give 1 << 8 | 3 = 259. The payload
// must hold at least two bytes.
int WireNumber(const Command& command) { return command.payload[0] << 8 | command.payload[1]; }

// Keeps the commands in the order the device received them, so the tests can read an index in the
// result as a position in the sending order.
std::vector<Command> WithOpcode(const std::vector<Command>& commands, std::uint8_t opcode) {
    std::vector<Command> selected;
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(selected),
                 [opcode](const Command& c) { return c.opcode == opcode; });
    return selected;
}

// Block number, phase and count of each block command.
std::vector<std::vector<int>> Blocks(const std::vector<Command>& commands) {
    std::vector<std::vector<int>> blocks;
    // Phase 1 opens a transfer with count 0, phase 0 is a full block of 50 and phase 2 is the last
    // block with what remains. A transfer of 91 bytes gives {0, 1, 0}, {1, 0, 50}, {2, 2, 41}.
    for (const Command& c : commands) blocks.push_back({c.payload[0], c.payload[1], c.payload[2]});
    return blocks;
}

// Holds a fresh project for each test. The panel and its device come from AddPanel, because the
// tests need different models.
class WritePanel : public test::OperationTest {
protected:
    // The baud rate is set through the class and not on a link, so it has to be in place before an
    // operation opens one.
    void SetUp() override {
        TVQXComm::SetCommBaudRate(9600);
        project = maker.Make(false);
    }

    // Uses the same model for the project's panel and for the simulated one, so that the model
    // check at the start of a write passes. Changes to the device itself, such as refusing links,
    // must follow this call.
    TVQPanel& AddPanel(int model) {
        TVQPanel& panel = maker.AddPanel(*project, model, 1);
        UseDevice(SimulatedDevice::Panel(model));
        return panel;
    }

    // Declared before the project, so the project is destroyed first and the maker outlives what
    // it made.
    ProjectMaker maker{test::kIdec};
    std::unique_ptr<TVQProject> project;
};

// PLC messages 1, 2 and 5 and two local entries (first local message number 6).
TEST_F(WritePanel, SendsMessagesWithBlanksLocalsAndSystemMessagesThenTableAttributesDriverAndPlcAttributes) {
    TVQPanel& panel = AddPanel(1);
    // The wire numbers expected below rest on this value: the PLC messages end at 5, so the two
    // local entries go out as 6 and 7.
    ASSERT_EQ(panel.FirstLocalNumber(), 6);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window)) << testing::PrintToString(window.errors);

    const std::vector<Command> commands = device->Commands();
    std::vector<std::uint8_t> kinds;
    for (const Command& c : commands) {
        // Collapses neighbouring commands with the same opcode into one entry. A phase that came
        // back later would add a second entry and fail the comparison, so this checks that the
        // phases do not interleave.
        if (kinds.empty() || kinds.back() != c.opcode) kinds.push_back(c.opcode);
    }
    EXPECT_EQ(kinds, (std::vector<std::uint8_t>{kStatus, kClear, kWriteMsg, kWriteTag, kWriteSysAttr,
                                                kLoadPlc, kWritePlcAttr}));

    std::vector<int> numbers;
    std::vector<bool> blank;
    for (const Command& c : WithOpcode(commands, kWriteMsg)) {
        numbers.push_back(WireNumber(c));
        // A record counts as blank when everything after its two number bytes is 0xFF. The number
        // itself is left out because blanks carry a real one.
        blank.push_back(
            std::all_of(c.payload.begin() + 2, c.payload.end(), [](std::uint8_t b) { return b == 0xFF; }));
    }
    // Numbers 3 and 4 lie in the gap between PLC messages 2 and 5 and are sent as blanks. The
    // seven system messages follow from 257, after the local ones.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 257, 258, 259, 260, 261, 262, 263}));
    EXPECT_EQ(blank, (std::vector<bool>{false, false, true, true, false, false, false, false, false, false,
                                        false, false, false, false}));

    // 11 tags of 5 address bytes: 3 + 11 * 8 = 91 bytes, one full block and 41 bytes.
    EXPECT_EQ(Blocks(WithOpcode(commands, kWriteTag)),
              (std::vector<std::vector<int>>{{0, 1, 0}, {1, 0, 50}, {2, 2, 41}}));
    // The 640-byte demonstration driver: twelve full blocks and 40 bytes.
    const std::vector<std::vector<int>> driver = Blocks(WithOpcode(commands, kLoadPlc));
    // Stops the test here on a wrong count, since the lines below index the vector. Fourteen is
    // the opening command, twelve full blocks and the remainder.
    ASSERT_EQ(driver.size(), 14u);
    EXPECT_EQ(driver.front(), (std::vector<int>{0, 1, 0}));
    // The opening command takes index 0, so index 12 is the twelfth full block: 12 * 50 + 40 =
    // 640.
    EXPECT_EQ(driver[12], (std::vector<int>{12, 0, 50}));
    EXPECT_EQ(driver.back(), (std::vector<int>{13, 2, 40}));

    const TVQSimMemory& memory = device->PanelOn(0).Memory();
    EXPECT_EQ(memory.driverImage, test::GeneratedBytes("Brisco.plx"));
    // The panel must hold the block in the form with its trailing check, not the bare project
    // bytes.
    EXPECT_EQ(memory.plcAttributes, *TVQPlcAttrData::TrailingCheckBE(project->Attributes().Bytes()));
    EXPECT_EQ(memory.driver.manufacturer, 39);
    // The two data blocks of the tag table joined again: 50 + 41 bytes.
    EXPECT_EQ(memory.tagTable.size(), 91u);
}

TEST_F(WritePanel, SystemMessagesCarryTheirTextsAndThePasswordItem) {
    AddPanel(1);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window));
    // The simulated memory is keyed by the number on the wire, so system messages are looked up as
    // 257 to 263.
    const std::map<int, std::vector<std::uint8_t>>& stored = device->PanelOn(0).Memory().messages;

    struct Expected {
        int number;
        std::string text;
    };
    // Number 259 is left out because it holds a data item besides its text; it is checked
    // separately below.
    const Expected texts[] = {{257, "READ ONLY VALUE"}, {258, "INVALID"},     {260, "ERROR MESSAGE"},
                              {261, "SETUP MODE"},      {262, "NO DATA SET"}, {263, "OUT OF RANGE"}};
    for (const Expected& e : texts) {
        SCOPED_TRACE(e.number);
        const std::vector<std::uint8_t>& record = stored.at(e.number);
        // The text fills bytes 2 to 21, right behind the two-byte message number.
        std::string text(record.begin() + 2, record.begin() + 22);
        // Short texts are padded with spaces to 20 characters: "INVALID" has 7, so 13 spaces
        // follow.
        EXPECT_EQ(text, e.text + std::string(20 - e.text.size(), ' '));
        EXPECT_EQ(record[24] << 8 | record[25], 0xFFFF);                                   // no data item 1
        EXPECT_EQ(record[32] << 24 | record[33] << 16 | record[34] << 8 | record[35], 0);  // maximum
    }
    // "PASSWORD=" and ten cells of the 32-bit codes, list index 0, maximum 65535.
    const std::vector<std::uint8_t>& password = stored.at(259);
    Bytes expected{'P', 'A', 'S', 'S', 'W', 'O', 'R', 'D', '='};
    for (int code = 144; code <= 153; ++code) expected.push_back(static_cast<std::uint8_t>(code));
    // Nine letters and ten cells make 19 characters, so one space completes the 20.
    expected.push_back(' ');
    EXPECT_EQ(Bytes(password.begin() + 2, password.begin() + 22), expected);
    // Zero refers to a real list entry here, while the plain texts carry 0xFFFF at the same
    // offset.
    EXPECT_EQ(password[24] << 8 | password[25], 0);
    EXPECT_EQ(password[32] << 24 | password[33] << 16 | password[34] << 8 | password[35], 65535);
}

// Model 5 uses a shorter record in which the fields after the text sit at other offsets, so the
// offsets of the test above do not apply here.
TEST_F(WritePanel, SetPointPanelGetsEveryMessageInTheSetPointLayout) {
    AddPanel(5);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window)) << testing::PrintToString(window.errors);
    const std::vector<Command> messages = WithOpcode(device->Commands(), kWriteMsg);
    ASSERT_FALSE(messages.empty());
    // The length holds for blanks and system messages too, not just for the configured rows. A
    // failure prints the message number concerned.
    for (const Command& c : messages) EXPECT_EQ(c.payload.size(), 35u) << WireNumber(c);
    // The rows 3, 4 and 9 are sent with their own numbers, blanks filling 5 to 8.
    std::vector<int> numbers;
    for (const Command& c : messages) numbers.push_back(WireNumber(c));
    // Filling starts at the lowest row in use: nothing is sent for 1 and 2, while the gap between
    // 4 and 9 is closed.
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 257, 258, 259, 260, 261, 262, 263}));
    const std::vector<std::uint8_t>& password = device->PanelOn(0).Memory().messages.at(259);
    EXPECT_EQ(password[20] << 8 | password[21], 0);  // the set point: list index 0
    // The maximum starts at byte 24 in this layout instead of 32. The bytes 5, 245, 224 and 255
    // make 99999999.
    EXPECT_EQ(password[24] << 24 | password[25] << 16 | password[26] << 8 | password[27], 99999999);
}

TEST_F(WritePanel, ReportsStepsInOrderAndAPercentageThatGrowsToExactlyOneHundred) {
    AddPanel(1);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window));
    // Step numbers name the phases and do not count upwards: 11 and 12 come before 3. Only the
    // order in this list is the rule.
    EXPECT_EQ(window.Steps(), (std::vector<int>{0, 1, 2, 11, 12, 7, 8, 3, 4, 9, 10, 5, 6, 18, 19}));
    int last = 0;
    for (const TVQNotification& n : window.all) {
        // Equal neighbours are allowed, since several notifications may fall on the same whole
        // percentage; only a step back is an error.
        EXPECT_GE(n.percent, last);
        EXPECT_LE(n.percent, 100);
        last = n.percent;
    }
    // Rounding must not leave the bar short: the last notification has to carry exactly 100.
    EXPECT_EQ(last, 100);
    // The title has to come before any step, and the finished flag belongs to the very last
    // notification.
    EXPECT_EQ(window.all.front().kind, TVQNotification::Kind::kTitle);
    EXPECT_EQ(window.all.front().titleModel, 1);
    EXPECT_TRUE(window.all.back().finished);
    // The finished flag waits 50 ms before the last step goes out.
    EXPECT_EQ(device->waits, (std::vector<int>{50}));
}

// Drives the helper directly instead of through Run, because the byte counts are read from the
// helper afterwards.
TEST_F(WritePanel, TotalAndSentBytesFollowTheAccountingRule) {
    TVQPanel& panel = AddPanel(1);
    TVQOperationContext context(*project, TVQOperationContext::kWrite);
    // Without Run the test has to supply the environment, the current port and the open link
    // itself, all before WritePanel.
    context.SetEnvironment(device->Environment());
    TVQProjectHelper helper(context);
    project->PortTable().SetCurrentPort(1);
    std::unique_ptr<TVQXComm> link = context.Environment().OpenLink("sim", project.get());
    ASSERT_TRUE(helper.WritePanel(*link));
    const std::int64_t attributes = static_cast<std::int64_t>(project->Attributes().Bytes().size());
    // Adds up 640 driver bytes, 41 for each message, 7 * 41 = 287 for the system messages and the
    // tag table, which is 3 + 11 * 8 = 91 with eleven tags. The attributes with their two extra
    // bytes enter modulo 256, so they count in full only while that sum stays below 256.
    const std::int64_t total = 640 + 41 * static_cast<std::int64_t>(panel.Messages().size()) + 287 + 27 +
                               (3 + panel.CountPlcAddresses() * 8) + (attributes + 2) % 256;
    EXPECT_EQ(helper.Progress().Total(), total);
    // Blank fill is not counted; the attributes count fully.
    EXPECT_EQ(helper.Progress().Sent(), 41 * 5 + 287 + 27 + 91 + 640 + attributes + 2);
    // The tags collected for the table must not stay in the helper once the panel is written.
    EXPECT_TRUE(helper.PanelTags().empty());
}

TEST_F(WritePanel, TraceHoldsTheVersionAndTheStepNotesAroundTheBytes) {
    AddPanel(1);
    const std::filesystem::path log = std::filesystem::path(VQ_TEST_BINARY_DIR) / "write-notes.txt";
    {
        // The log lives only inside this block. It must be gone before the file is read, so that
        // everything it writes up to its destruction is there.
        TVQTransferLog transferLog(log.string(), true, "2.2.0");
        RecordingWindow window;
        ASSERT_TRUE(Run(*project, TVQOperationContext::kWrite, window));
    }
    std::ifstream file(log);
    std::vector<std::string> notes;
    std::string first;
    // The version line also begins with "-- ", so it is taken off first; otherwise it would land
    // among the step notes.
    std::getline(file, first);
    EXPECT_EQ(first, "-- Program version: 2.2.0");
    std::string line;
    int captions = 0;
    while (std::getline(file, line)) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("-- ", 0) == 0) notes.push_back(line);
        if (line == "I said:") ++captions;
    }
    // Eight notes stand against seven kinds of command, because system messages share the opcode
    // of the ordinary ones but have a note of their own.
    EXPECT_EQ(notes, (std::vector<std::string>{"-- Status ID", "-- Clear Memory", "-- Write Messages",
                                               "-- Write System Messages", "-- Writing Map Data",
                                               "-- WriteSysAttr", "-- LoadDriver", "-- Write Plc Attr"}));
    // Each command sent must have exactly one caption in the trace.
    EXPECT_EQ(captions, static_cast<int>(device->Commands().size()));
}

TEST_F(WritePanel, CancelDuringTheTagTableClearsThePanelAgainAndReportsNothing) {
    AddPanel(1);
    RecordingWindow window;
    const bool finished =
        Run(*project, TVQOperationContext::kWrite, window, "", [](TVQOperationContext& context) {
            // Cancels from inside the running operation, as soon as a callback finds the tag table
            // step current.
            if (context.Step() == TVQProjectHelper::kStepTagsStart) context.Cancel();
        });
    EXPECT_FALSE(finished);
    // A cancel makes the operation return false but is not an error, so the window must stay
    // without a message.
    EXPECT_TRUE(window.errors.empty()) << testing::PrintToString(window.errors);
    const std::vector<std::uint8_t> opcodes = device->Opcodes();
    // The start of the table, then the panel is cleared instead of the first block.
    const auto start = std::find(opcodes.begin(), opcodes.end(), kWriteTag);
    ASSERT_NE(start, opcodes.end());
    // Comparing everything from the first tag command to the end also proves that nothing follows
    // the clear: no data block, no driver, no attributes.
    EXPECT_EQ(std::vector<std::uint8_t>(start, opcodes.end()),
              (std::vector<std::uint8_t>{kWriteTag, kClear}));
    // The messages had already been stored by then, so an empty memory shows that the second clear
    // took effect.
    EXPECT_TRUE(device->PanelOn(0).Memory().messages.empty());
}

TEST_F(WritePanel, CancelDuringTheMessagesStillSendsTheSystemMessages) {
    AddPanel(1);
    RecordingWindow window;
    int posts = 0;
    const bool finished =
        Run(*project, TVQOperationContext::kWrite, window, "", [&posts](TVQOperationContext& context) {
            // The counter moves only while the message step is current, because && skips it
            // otherwise. The third such callback cancels, and later ones do not, as the count has
            // passed 3.
            if (context.Step() == TVQProjectHelper::kStepMessagesStart && ++posts == 3) context.Cancel();
        });
    EXPECT_FALSE(finished);
    std::vector<int> numbers;
    std::vector<std::uint8_t> opcodes;
    for (const Command& c : device->Commands()) {
        opcodes.push_back(c.opcode);
        if (c.opcode == kWriteMsg) numbers.push_back(WireNumber(c));
    }
    // Message 1 went out, then the cleanup, then the seven system messages, and no more.
    EXPECT_EQ(numbers, (std::vector<int>{1, 257, 258, 259, 260, 261, 262, 263}));
    // One clear is the normal one before the messages, the other is the cleanup after the cancel.
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), kClear), 2);
    // The write ends with a message command, so neither the tag table nor the driver was started.
    EXPECT_EQ(opcodes.back(), kWriteMsg);
}

// ---- failures -----------------------------------------------------------------------------

struct PanelFault {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Changes the configuration of a model 1 panel before the device is installed. The lambdas
    // capture nothing, which lets them convert to a plain function pointer.
    void (*configure)(TVQSimConfig& config);
    // The simulated panel starts as model 1, so any other value here sets up a mismatch.
    int projectModel;
    std::string error;  // what the window gets; empty: a message box instead
    std::string box;
};

// Must stay above the table: both are initialized at run time in the order of definition, and the
// rows copy this text.
const std::string kC001 =
    "ERROR On COM Port. Error C001: The panel connected to the PC is different from the configured one";

// Rows with an error text expect it in the window; rows without one expect a message box.
// RevisionA sets only the letter, so the 3 in "A.3" is the simulated panel's default.
const PanelFault kPanelFaults[] = {
    {"WrongModel", [](TVQSimConfig& c) { c.panel.model = 1; }, 4, kC001, ""},
    {"UnknownDevice", [](TVQSimConfig& c) { c.panel.wrongModel = true; }, 1, kC001, ""},
    {"TimeOut", [](TVQSimConfig& c) { c.faults.dropEvery = 1; }, 1,
     "ERROR On COM Port. Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup "
     "Mode, "
     "press the up and down arrow keys\nsimultaneously.",
     ""},
    {"DamagedReplies", [](TVQSimConfig& c) { c.faults.corruptEvery = 1; }, 1,
     "ERROR On COM Port. Error C008: Checksum error", ""},
    {"RevisionA", [](TVQSimConfig& c) { c.panel.revisionLetter = 'A'; }, 1, "",
     "The panel has an older version of the firmware (A.3) which is not compatible \nwith this program "
     "loader.  "
     "Some of the latest panel features may not be \navailable in this firmware. The latest firmware is "
     "available "
     "in directory:\n" VQ_STAGE_DIR "/Firmware/  \nPlease use Panel->Upgrade Firmware option to upload new "
     "firmware to the panel."},
    {"RevisionLowerCaseA",
     [](TVQSimConfig& c) {
         // The letter is sent in lower case, yet the box must show "A.7".
         c.panel.revisionLetter = 'a';
         c.panel.revisionNumber = 7;
     },
     1, "",
     "The panel has an older version of the firmware (A.7) which is not compatible \nwith this program "
     "loader.  "
     "Some of the latest panel features may not be \navailable in this firmware. The latest firmware is "
     "available "
     "in directory:\n" VQ_STAGE_DIR "/Firmware/  \nPlease use Panel->Upgrade Firmware option to upload new "
     "firmware to the panel."},
    {"RevisionDigit", [](TVQSimConfig& c) { c.panel.revisionLetter = '2'; }, 1, "",
     "Not a valid firmware revision number"},
};

// Not built on WritePanel, because there the project and the device share one model, while these
// rows need to set them apart.
class WritePanelFault : public test::OperationTest, public testing::WithParamInterface<PanelFault> {};

TEST_P(WritePanelFault, StopsAtTheCheckWithItsMessageAndLeavesThePanelAlone) {
    const PanelFault& fault = GetParam();
    TVQXComm::SetCommBaudRate(9600);
    ProjectMaker maker(test::kIdec);
    std::unique_ptr<TVQProject> project = maker.Make(false);
    maker.AddPanel(*project, fault.projectModel, 1);
    TVQSimConfig config = SimulatedDevice::Panel(1);
    // The fault is put into the configuration before UseDevice receives it.
    fault.configure(config);
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    // The two ways of reporting exclude each other: whichever one the row names, the other must
    // stay empty.
    if (fault.error.empty()) {
        EXPECT_TRUE(window.errors.empty()) << testing::PrintToString(window.errors);
        EXPECT_EQ(host.Texts(), (std::vector<std::string>{fault.box}));
    } else {
        EXPECT_EQ(window.errors, (std::vector<std::string>{fault.error}));
        EXPECT_TRUE(host.Boxes().empty());
    }
    // The number of status requests is left open, but no other command may appear. A clear in
    // particular would already have cost the panel its contents.
    for (const Command& c : device->Commands()) EXPECT_EQ(c.opcode, kStatus);
}

INSTANTIATE_TEST_SUITE_P(Checks, WritePanelFault, testing::ValuesIn(kPanelFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WritePanel, LaterRevisionLettersPassInEitherCase) {
    // 'B' is the first letter after the refused 'A', so it marks the limit.
    for (const char letter : {'B', 'b', 'C', 'z'}) {
        SCOPED_TRACE(letter);
        // Each round needs a new project; otherwise the panels of earlier rounds would pile up in
        // it.
        project = maker.Make(false);
        TVQSimConfig config = SimulatedDevice::Panel(1);
        config.panel.revisionLetter = letter;
        UseDevice(config);
        maker.AddPanel(*project, 1, 1);
        RecordingWindow window;
        EXPECT_TRUE(Run(*project, TVQOperationContext::kWrite, window));
    }
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(WritePanel, LinkThatDoesNotOpenIsReportedWithItsText) {
    AddPanel(1);
    // Set after AddPanel, which installs the device this flag belongs to.
    device->refuseLinks = true;
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    // This text arrives without the "ERROR On COM Port." prefix that the errors from the panel
    // check carry.
    EXPECT_EQ(window.errors, (std::vector<std::string>{"Error C003: Error opening port"}));
}

// A driver folder of the test's own: the installation the settings name is moved there.
class DriverFolder : public WritePanel {
protected:
    void SetUp() override {
        WritePanel::SetUp();
        // The folder is named after the running test, so tests of this fixture do not see each
        // other's driver files.
        root = std::filesystem::path(VQ_TEST_BINARY_DIR) / "install" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left, since a leftover driver file would defeat the test for
        // a missing one.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "driver");
        TVQSettings::Process().OverrideInstallDir(root.string());
    }
    // The override is process-wide. Without this step, later tests in the same process would look
    // for drivers in this test's folder.
    void TearDown() override { TVQSettings::Process().OverrideInstallDir(test::Installation::Dir()); }

    std::filesystem::path root;
};

TEST_F(DriverFolder, MissingDriverFileStopsTheWriteBeforeThePanelIsContacted) {
    AddPanel(1);
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors, (std::vector<std::string>{(root / "driver" / "Brisco.plx").string() +
                                                       ": No such file or directory"}));
    // Not even a status request went out, so the driver file is examined before the first
    // exchange.
    EXPECT_TRUE(device->Commands().empty());
}

TEST_F(DriverFolder, DamagedDriverFileIsReportedBeforeThePanelIsCleared) {
    AddPanel(1);
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Run reads it.
    std::ofstream(root / "driver" / "Brisco.plx") << ":10800000FFFF\n";
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error Z003: The file may be corrupted"}));
    EXPECT_TRUE(device->Commands().empty());
}

TEST_F(DriverFolder, DriverPathThatIsAFolderIsAFileError) {
    AddPanel(1);
    // The name exists but cannot be read as a file, which has to give a different error from a
    // missing one.
    std::filesystem::create_directories(root / "driver" / "Brisco.plx");
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{
                  "ERROR On COM Port. Error Z004: Unable to open the PLC driver file. (Is a directory)"}));
    EXPECT_TRUE(device->Commands().empty());
}

TEST_F(WritePanel, ProjectWithoutADriverModuleCannotLocateTheDriverFile) {
    AddPanel(1);
    project->Attributes().SetModulePath("");
    // The panel is added first, while the project still has its driver. Binding again then applies
    // the changed path.
    project->BindDriver();
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error C002: Cannot Locate the Driver File"}));
    EXPECT_TRUE(device->Commands().empty());
}

TEST_F(WritePanel, AddressTheDriverNeverAcceptedStopsTheWriteBeforeTheClear) {
    TVQPanel& panel = AddPanel(1);
    // As a project file leaves an address the driver rejected when the project opened.
    panel.LineRegister(1).AddressInfo().Clear();
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{
                  "ERROR On COM Port. The PLC address " + panel.LineRegister(1).Address() +
                  " has not been accepted by the PLC driver; the tag table cannot be written."}));
    // One status request and no clear: the addresses are checked after the panel has answered but
    // while its contents are intact.
    EXPECT_EQ(device->Opcodes(), (std::vector<std::uint8_t>{kStatus}));
}

TEST_F(WritePanel, AttributeBlockThatCannotBeSentIsRefusedBeforeThePanelIsTouched) {
    AddPanel(1);
    project->Attributes().Bytes().resize(40);  // the length field no longer matches
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kWrite, window));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. The PLC attributes of the project cannot be "
                                        "sent: they are damaged or longer than 247 bytes."}));
    // Unlike the address check, this one comes before the status request, so the device sees
    // nothing at all.
    EXPECT_TRUE(device->Commands().empty());
}

}  // namespace
}  // namespace vq
