// Firmware upgrades: a panel from an Intel HEX file through its loader and the restart
// poll, a multiplexer from S-records through its boot loader, and what is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;
using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// Runs complete firmware operations against a simulated device and compares the command stream,
// the notifications and the stored image with what is expected. Images come either from the test
// installation or from small files that IntelHex and SRecords encode here with correct checksums.
// The Firmware fixture prepares a single-panel project and a folder per test, and MuxFirmware
// builds on it for the multiplexer. A test selects its device before Run, then reads the recorded
// commands through LoadExecBlocks and the window through StatusTexts.
constexpr std::uint8_t kStatus = 18;
constexpr std::uint8_t kLoadExec = 189;
constexpr std::uint8_t kRestart = 190;
constexpr std::uint8_t kExecBoot = 62;
constexpr std::uint8_t kExecExec = 63;

// Only the low byte is printed, so callers can pass a whole address or sum: 0x120 gives "20". The
// three characters hold two digits and the terminating null.
std::string Hex2(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// Intel HEX of bytes from address 0, 16 to a record.
std::string IntelHex(const Bytes& bytes) {
    std::string file;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::size_t n = std::min<std::size_t>(16, bytes.size() - at);
        // The checksum covers the count and both address bytes as well as the data; the record
        // type 00 adds nothing. Addresses have 16 bits and no extended records are written, so an
        // image must not exceed 65536 bytes.
        unsigned sum = static_cast<unsigned>(n + (at >> 8) + (at & 0xFF));
        std::string line = ":" + Hex2(static_cast<unsigned>(n)) + Hex2(static_cast<unsigned>(at >> 8)) +
                           Hex2(static_cast<unsigned>(at)) + "00";
        for (std::size_t i = 0; i < n; ++i) {
            line += Hex2(bytes[at + i]);
            sum += bytes[at + i];
        }
        // Two's complement of the sum. The first record of Pattern(125, 3) sums to 904, which is
        // 136 modulo 256, so its checksum is 120 or "78". The outer modulo turns 256 into 0 when
        // the sum is already a multiple of 256.
        file += line + Hex2((256 - sum % 256) % 256) + "\n";
    }
    // The end record is added even for an empty image.
    return file + ":00000001FF\n";
}

// S-records (S2, 24-bit addresses) of bytes from 0x10000, 16 to a record.
std::string SRecords(const Bytes& bytes) {
    std::string file = "S00600004844521B\n";
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        const std::size_t n = std::min<std::size_t>(16, bytes.size() - at);
        // The base lies just above 16 bits, which is why each record needs three address bytes.
        const unsigned address = 0x10000 + static_cast<unsigned>(at);
        // The count takes in the three address bytes and the checksum: a full record of 16 data
        // bytes has count 20, written "14".
        const unsigned count = static_cast<unsigned>(n) + 4;
        unsigned sum = count + (address >> 16) + ((address >> 8) & 0xFF) + (address & 0xFF);
        std::string line = "S2" + Hex2(count) + Hex2(address >> 16) + Hex2(address >> 8) + Hex2(address);
        for (std::size_t i = 0; i < n; ++i) {
            line += Hex2(bytes[at + i]);
            sum += bytes[at + i];
        }
        // One's complement here, unlike Intel HEX. The last record of Pattern(49, 2) has count 5,
        // address 0x010030 and data 0x52; these sum to 0x88, so the checksum is 77.
        file += line + Hex2(~sum) + "\n";
    }
    return file + "S804010000FA\n";
}

// Values wrap at 256. As 7 is odd, no value repeats within 256 bytes, so blocks that are swapped
// or shifted show up when the images are compared.
Bytes Pattern(std::size_t n, std::uint8_t seed) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Keeps the three leading payload bytes and drops the data. In the expected lists they are the
// block number, the kind (1 start, 0 middle, 2 last) and the number of data bytes. Each such
// command must carry at least three bytes.
std::vector<std::vector<int>> LoadExecBlocks(const std::vector<Command>& commands) {
    std::vector<std::vector<int>> blocks;
    for (const Command& c : commands) {
        if (c.opcode == kLoadExec) blocks.push_back({c.payload[0], c.payload[1], c.payload[2]});
    }
    return blocks;
}

// The distinct status texts in the order they were shown.
std::vector<std::string> StatusTexts(const RecordingWindow& window) {
    std::vector<std::string> texts;
    for (const std::string& text : window.Messages()) {
        // Only neighbouring repeats are merged, so a text that returns after another one is listed
        // again.
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return texts;
}

// Shared setup for a directly connected panel of model 1. A derived fixture or a test may replace
// the project, but must do so before Run.
class Firmware : public test::OperationTest {
protected:
    void SetUp() override {
        // The baud rate is static and outlives a test; a multiplexer upgrade leaves it at 38400,
        // so each test sets its own start value.
        TVQXComm::SetCommBaudRate(9600);
        project = maker.Make(false);
        maker.AddPanel(*project, 1, 1);
        // A folder per test: ctest runs the tests of this file side by side.
        folder = std::filesystem::path(VQ_TEST_BINARY_DIR) / "firmware" /
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test contains a slash, which makes this a nested folder;
        // create_directories makes the levels in between.
        std::filesystem::create_directories(folder);
    }

    // Replaces a file of that name. The stream is a temporary, so it is flushed and closed before
    // the path is returned and the operation opens the file.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Path of an image in the test installation; GeneratedBytes, given the same name, supplies the
    // bytes the device should end up with.
    static std::string Staged(const std::string& name) {
        return test::Installation::Dir() + "/Firmware/" + name;
    }

    ProjectMaker maker{test::kIdec};
    std::unique_ptr<TVQProject> project;
    std::filesystem::path folder;
};

TEST_F(Firmware, PanelImageArrivesByteExactAfterTheRestartPoll) {
    UseDevice(SimulatedDevice::Panel(1));
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kPanelFirmware, window, Staged("panel-model1.hex")))
        << testing::PrintToString(window.errors);

    const Bytes image = test::GeneratedBytes("panel-model1.hex");
    // The block counts below depend on this size: 4000 bytes are exactly 80 blocks of 50.
    ASSERT_EQ(image.size(), 4000u);
    EXPECT_EQ(device->PanelOn(0).Firmware().Image(), image);
    EXPECT_FALSE(device->PanelOn(0).InLoader());

    // Restart into the loader, status requests until it answers (the first ones are lost
    // while it comes up), the blocks, and the restart into the new firmware.
    const std::vector<std::uint8_t> opcodes = device->Opcodes();
    ASSERT_GE(opcodes.size(), 4u);
    EXPECT_EQ(opcodes.front(), kRestart);
    EXPECT_EQ(opcodes.back(), kRestart);
    // Counts commands as the device saw them, so requests that got no answer and were resent are
    // included.
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), kStatus), 4);
    const std::vector<std::vector<int>> blocks = LoadExecBlocks(device->Commands());
    // One start, 80 data blocks and one end block.
    ASSERT_EQ(blocks.size(), 82u);
    EXPECT_EQ(blocks.front(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(blocks[80], (std::vector<int>{80, 0, 50}));
    // The data divides evenly by 50, so the last block is empty; with 125 bytes it carries the
    // remaining 25.
    EXPECT_EQ(blocks.back(), (std::vector<int>{81, 2, 0}));

    EXPECT_EQ(StatusTexts(window),
              (std::vector<std::string>{"Initializing the panel for downloading firmware...",
                                        "DownLoading the firmware...", "Verifying the downloaded firmware .",
                                        "Verifying the downloaded firmware ..",
                                        "Verifying the downloaded firmware ...", "Restarting the panel...",
                                        "Downloading Completed Successfully"}));
    EXPECT_EQ(device->waits, (std::vector<int>{500, 2000, 1000, 1000, 1000}));
    EXPECT_TRUE(window.all.back().finished);
    EXPECT_EQ(window.all.back().percent, 100);

    // The panel now reports the revision its new firmware names.
    TVQPanelInfo info;
    // A fresh read context on the same simulated device, so the revision comes from the panel that
    // was just loaded. The link is a temporary that lives until ReadInformation returns.
    TVQOperationContext context(*project, TVQOperationContext::kRead);
    context.SetEnvironment(device->Environment());
    TVQProjectHelper helper(context);
    ASSERT_TRUE(helper.ReadInformation(*context.Environment().OpenLink("sim", project.get()), info));
    EXPECT_EQ(info.revision, "C.1");
}

TEST_F(Firmware, PercentageFollowsTheBlocksOfA125ByteImage) {
    UseDevice(SimulatedDevice::Panel(1));
    const Bytes image = Pattern(125, 3);
    RecordingWindow window;
    ASSERT_TRUE(
        Run(*project, TVQOperationContext::kPanelFirmware, window, WriteFile("small.hex", IntelHex(image))));
    // The start carries no data; 125 bytes then go as 50, 50 and 25.
    EXPECT_EQ(LoadExecBlocks(device->Commands()),
              (std::vector<std::vector<int>>{{0, 1, 0}, {1, 0, 50}, {2, 0, 50}, {3, 2, 25}}));
    std::vector<int> percents;
    for (const TVQNotification& n : window.all) {
        // Notifications of other phases are skipped and repeats merged. What remains follows the
        // bytes sent: 0, 50/125 = 40, 100/125 = 80 and 125/125 = 100 percent.
        if (n.message == "DownLoading the firmware..." &&
            (percents.empty() || percents.back() != n.percent)) {
            percents.push_back(n.percent);
        }
    }
    EXPECT_EQ(percents, (std::vector<int>{0, 40, 80, 100}));
    EXPECT_EQ(device->PanelOn(0).Firmware().Image(), image);
}

TEST_F(Firmware, PanelBehindTheMultiplexerIsReachedThroughItsPort) {
    project = maker.Make(true);
    // AddPanel takes the model before the port, whereas the simulated multiplexer takes (port,
    // model) pairs: both describe model 4 on port 3.
    maker.AddPanel(*project, 4, 3);
    // The operation gets no port argument; the project's current port selects the panel.
    project->PortTable().SetCurrentPort(3);
    UseDevice(SimulatedDevice::Multiplexer({{3, 4}}));
    TVQXComm::SetCommBaudRate(38400);
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kPanelFirmware, window, Staged("panel-model4.hex")))
        << testing::PrintToString(window.errors);
    EXPECT_EQ(device->PanelOn(3).Firmware().Image(), test::GeneratedBytes("panel-model4.hex"));
    std::vector<int> switches;
    for (const Command& c : device->Commands()) {
        if (c.opcode == 193) switches.push_back(c.payload[0]);
    }
    // Port 0 is the multiplexer itself: the run begins there, goes to the panel and must return.
    EXPECT_EQ(switches, (std::vector<int>{0, 3, 0}));
}

// Project and device agree on model 1; only the image is for model 4.
TEST_F(Firmware, FirmwareOfAnotherModelIsRefusedWithTheResultCodeText) {
    UseDevice(SimulatedDevice::Panel(1));
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kPanelFirmware, window, Staged("panel-model4.hex")));
    EXPECT_EQ(window.errors,
              (std::vector<std::string>{"ERROR On COM Port. Error C016: The firmware being loaded into "
                                        "the panel does not match the panel type"}));
}

TEST_F(Firmware, PanelThatNeverComesBackIsATimeOutAfter500Polls) {
    TVQSimConfig config = SimulatedDevice::Panel(1);
    // Well above the 1000 status requests the operation sends, so the panel stays silent
    // throughout.
    config.panel.restartSilentPolls = 5000;
    UseDevice(config);
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kPanelFirmware, window, Staged("panel-model1.hex")));
    EXPECT_EQ(window.errors, (std::vector<std::string>{"ERROR On COM Port. " + Timeout()}));
    const std::vector<std::uint8_t> opcodes = device->Opcodes();
    // Every poll is sent twice (the link resends once) and nothing is loaded.
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), kStatus), 1000);
    EXPECT_EQ(std::count(opcodes.begin(), opcodes.end(), kLoadExec), 0);
}

TEST_F(Firmware, CancelDuringTheBlocksSendsNoMoreAndSaysNothing) {
    UseDevice(SimulatedDevice::Panel(1));
    RecordingWindow window;
    int blocks = 0;
    EXPECT_FALSE(Run(*project, TVQOperationContext::kPanelFirmware, window, Staged("panel-model1.hex"),
                     [&blocks](TVQOperationContext& context) {
                         // The start block is still at 0 percent and is not counted, because the
                         // first condition skips the increment. The first 50 of 4000 bytes already
                         // give 1 percent, so the fifth count is the fifth data block.
                         if (context.Percent() > 0 && ++blocks == 5) context.Cancel();
                     }));
    EXPECT_TRUE(window.errors.empty());
    EXPECT_EQ(LoadExecBlocks(device->Commands()).size(), 6u);  // the start and five blocks
    // No restart follows the cancel.
    EXPECT_EQ(device->Opcodes().back(), kLoadExec);
}

// One case of FirmwareFile: what to put on disk, which operation reads it and the single error
// expected.
struct FileFault {
    // Serves as the file name and, with the dot replaced, as the test name, so it must be unique
    // in the table.
    const char* name;
    int operation;
    std::string contents;  // empty: no file; "/": a folder
    std::string error;     // %s: the path
};

class FirmwareFile : public Firmware, public testing::WithParamInterface<FileFault> {};

TEST_P(FirmwareFile, IsRefusedBeforeTheDeviceIsContacted) {
    const FileFault& fault = GetParam();
    UseDevice(SimulatedDevice::Panel(1));
    const std::filesystem::path path = folder / fault.name;
    // An earlier run may have left a file or a folder here, and the missing-file cases need the
    // path to be absent.
    std::filesystem::remove_all(path);
    if (fault.contents == "/") {
        std::filesystem::create_directories(path);
    } else if (!fault.contents.empty()) {
        WriteFile(fault.name, fault.contents);
    }
    RecordingWindow window;
    EXPECT_FALSE(Run(*project, fault.operation, window, path.string()));
    std::string expected = fault.error;
    // Texts without the placeholder, such as the one for a folder, are compared as they stand.
    if (const std::size_t at = expected.find("%s"); at != std::string::npos)
        expected.replace(at, 2, path.string());
    EXPECT_EQ(window.errors, (std::vector<std::string>{expected}));
    // The single panel set up above also serves the multiplexer cases, since no link may be opened
    // at all.
    EXPECT_EQ(device->linksOpened, 0);
}

// Both damaged files have a wrong checksum only: the HEX record would need F7 instead of 04, the
// S-record EC instead of 00. The short image has 47 bytes because padding makes that 48, still
// under 50, while 49 would become 50 and pass.
const FileFault kFileFaults[] = {
    {"missing.hex", TVQOperationContext::kPanelFirmware, "", "%s: No such file or directory"},
    {"folder.hex", TVQOperationContext::kPanelFirmware, "/", "File Could not be opened: Is a directory"},
    {"damaged.hex", TVQOperationContext::kPanelFirmware, ":0300000001020304\n:00000001FF\n",
     "ERROR On COM Port. Error Z003: The file may be corrupted"},
    {"empty.hex", TVQOperationContext::kPanelFirmware, ":00000001FF\n", "The firmware file holds no data."},
    {"missing.srec", TVQOperationContext::kMuxFirmware, "", "%s: No such file or directory"},
    {"damaged.srec", TVQOperationContext::kMuxFirmware, "S2080100000102030400\n",
     "ERROR On COM Port. Error Z003: The file may be corrupted"},
    {"short.srec", TVQOperationContext::kMuxFirmware, SRecords(Pattern(47, 1)),
     "The firmware file holds fewer than 50 bytes and cannot be sent to the multiplexer."},
};

INSTANTIATE_TEST_SUITE_P(Files, FirmwareFile, testing::ValuesIn(kFileFaults), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold only letters, digits and underscores, so "missing.hex" becomes
    // "missing_hex".
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

// Replaces the single-panel project with a multiplexer that has a model 1 panel on port 2.
class MuxFirmware : public Firmware {
protected:
    void SetUp() override {
        // Must come first: it makes the test's folder, and the project it creates is replaced on
        // the next line.
        Firmware::SetUp();
        project = maker.Make(true);
        maker.AddPanel(*project, 1, 2);
        UseDevice(SimulatedDevice::Multiplexer({{2, 1}}));
        // Starting at 9600 shows that the 38400 found after an upgrade was set by the upgrade.
        TVQXComm::SetCommBaudRate(9600);
    }
};

TEST_F(MuxFirmware, OddImageIsPaddedAndArrivesByteExactThroughTheBootLoader) {
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kMuxFirmware, window, Staged("multiplexer.srec")))
        << testing::PrintToString(window.errors);
    Bytes image = test::GeneratedBytes("multiplexer.srec");
    ASSERT_EQ(image.size(), 3001u);
    // The odd 3001 bytes are filled up to 3002 with one 0xFF, which the device stores as part of
    // the image.
    image.push_back(0xFF);
    EXPECT_EQ(device->Mux().Firmware().Image(), image);
    EXPECT_FALSE(device->Mux().InBoot());
    EXPECT_EQ(TVQXComm::CommBaudRate(), 38400u);

    const std::vector<std::uint8_t> opcodes = device->Opcodes();
    EXPECT_EQ(opcodes.front(), kExecBoot);
    EXPECT_EQ(opcodes.back(), kExecExec);
    const std::vector<std::vector<int>> blocks = LoadExecBlocks(device->Commands());
    // The start carries the first 50 bytes; 3002 bytes are 60 blocks and 2 left over.
    ASSERT_EQ(blocks.size(), 61u);
    EXPECT_EQ(blocks.front(), (std::vector<int>{0, 1, 50}));
    EXPECT_EQ(blocks[1], (std::vector<int>{1, 0, 50}));
    // After the start, 59 full blocks bring the total to 3000 bytes, so block 60 carries the last
    // 2.
    EXPECT_EQ(blocks.back(), (std::vector<int>{60, 2, 2}));
    EXPECT_EQ(StatusTexts(window),
              (std::vector<std::string>{"Initializing the panel for downloading firmware...",
                                        "Sending Execute Boot command ", "DownLoading the firmware...",
                                        "Completed Downloading Firmware", "Sending Execute Exec Command",
                                        "Download Completed Successfully"}));
    EXPECT_TRUE(window.all.back().finished);
}

// Padding makes 102 bytes, sent as 50, 50 and 2.
TEST_F(MuxFirmware, A101ByteImageGoesAsStartOneBlockAndTheLastTwoBytes) {
    const Bytes image = Pattern(101, 9);
    RecordingWindow window;
    ASSERT_TRUE(
        Run(*project, TVQOperationContext::kMuxFirmware, window, WriteFile("odd.srec", SRecords(image))));
    EXPECT_EQ(LoadExecBlocks(device->Commands()),
              (std::vector<std::vector<int>>{{0, 1, 50}, {1, 0, 50}, {2, 2, 2}}));
    Bytes padded = image;
    padded.push_back(0xFF);
    EXPECT_EQ(device->Mux().Firmware().Image(), padded);
}

// The padding byte counts towards the 50 the start needs. Nothing is left for a data block, so an
// empty last block follows directly.
TEST_F(MuxFirmware, FortyNineBytesPaddedToFiftyFillTheStartCommand) {
    RecordingWindow window;
    ASSERT_TRUE(Run(*project, TVQOperationContext::kMuxFirmware, window,
                    WriteFile("49.srec", SRecords(Pattern(49, 2)))));
    EXPECT_EQ(LoadExecBlocks(device->Commands()), (std::vector<std::vector<int>>{{0, 1, 50}, {1, 2, 0}}));
}

}  // namespace
}  // namespace vq
