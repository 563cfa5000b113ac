// Where the block transfers differ: which blocks a cancel is looked for before and
// whether it clears the panel again, and whether a block needs result code 0 or any
// acknowledgement. Each transfer is sent on its own to a simulated device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "OperationsTestSupport.h"
#include "TVQProjectHelper.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQErrorResp.h"
#include "link/TVQLoadExecCmd.h"
#include "link/TVQLoadPlcCmd.h"
#include "link/TVQWriteMuxPlcAttrCmd.h"
#include "link/TVQWriteTagCmd.h"

namespace vq {
namespace {

using test::Bytes;
using test::ProjectMaker;
using test::RecordingWindow;
using test::SimulatedDevice;

// The opcodes by which the expected command sequences below tell the kinds of block apart.
constexpr std::uint8_t kTag = TVQWriteTagCmd::kOpcode;
constexpr std::uint8_t kDriver = TVQLoadPlcCmd::kOpcode;
constexpr std::uint8_t kMuxAttributes = TVQWriteMuxPlcAttrCmd::kOpcode;
constexpr std::uint8_t kClear = TVQClrMemCmd::kOpcode;

// Three tags of five address bytes make a 27-byte table: a start and a last block.
bool ShortTagTable(TVQProjectHelper& helper, TVQXComm& link, TVQProject& project) {
    TVQTagList tags;
    project.Panels().front().BuildTagList(tags);
    // The filled panel has more tags than this. Cutting the list to three fixes the table size, so
    // the number of blocks does not depend on how ProjectMaker fills a panel.
    tags.resize(3);
    return helper.WriteTagTable(link, tags, false);
}

bool Driver30(TVQProjectHelper& helper, TVQXComm& link, TVQProject&) {
    // Thirty bytes go out as a start and a last block with no data block between them, so a cancel
    // is never looked for.
    return helper.LoadDriver(link, Bytes(30, 0x5A));
}

bool Driver60(TVQProjectHelper& helper, TVQXComm& link, TVQProject&) {
    // Sixty bytes need one data block between the start and the last block, which makes three
    // commands when nothing stops the transfer.
    return helper.LoadDriver(link, Bytes(60, 0x5A));
}

// The 36-byte attribute file and its check: a start and a last block.
bool MuxAttributes(TVQProjectHelper& helper, TVQXComm& link, TVQProject&) {
    return helper.WriteMuxPlcAttributes(link);
}

bool FirmwareStart(TVQProjectHelper& helper, TVQXComm& link, TVQProject&) {
    const Bytes image(60, 0x11);
    // Only the start block is sent, straight through SendBlock, which is enough to show whether a
    // cancel is noticed before the very first block.
    TVQLoadExecCmd start(TVQBlockCmd::kPhaseStart, image, 0, 0, 0);
    return helper.SendBlock(link, start);
}

struct TransferCase {
    std::string name;
    std::function<bool(TVQProjectHelper&, TVQXComm&, TVQProject&)> send;
    bool multiplexer;  // sent to the multiplexer itself rather than a panel
    bool cancelled;    // the user has cancelled before the transfer
    int memoryKB;      // of the panel; 0 refuses every block that carries data
    bool result;
    // The opcodes the device must have received, in order, including the clear command that some
    // transfers send after a cancel.
    std::vector<std::uint8_t> received;
    bool reportsResultCode6;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the structure.
void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }

class BlockTransfer : public testing::TestWithParam<TransferCase> {
protected:
    ScriptedHost host;
    // Declared after host because it refers to it; members are destroyed in reverse order, so the
    // scope ends while the host still exists.
    ScopedHost scope{host};
};

TEST_P(BlockTransfer, CancelsAndJudgesRepliesAsItsKindDoes) {
    const TransferCase& c = GetParam();
    ProjectMaker maker(test::kIdec);
    std::unique_ptr<TVQProject> project = maker.Make(c.multiplexer);
    maker.AddPanel(*project, 1, 1);
    TVQSimConfig config = c.multiplexer ? SimulatedDevice::Multiplexer({{1, 1}}) : SimulatedDevice::Panel(1);
    // This sets the single panel's memory. The panels behind a multiplexer have their own
    // configurations in config.mux.ports, which stay as they are.
    config.panel.memoryKB = static_cast<std::uint8_t>(c.memoryKB);
    // The environment's functions hold a pointer to this device, so it is declared before the
    // context and the link and outlives both.
    SimulatedDevice device(config);
    // The baud rate is set on the class, not on one link, so every case sets it again rather than
    // inherit the rate of the case before.
    TVQXComm::SetCommBaudRate(c.multiplexer ? TVQXComm::kMultiplexerBaudRate : TVQXComm::kPanelBaudRate);

    TVQOperationContext context(*project, TVQOperationContext::kWrite);
    context.SetEnvironment(device.Environment());
    RecordingWindow window;
    context.SetObserver(&window);
    std::unique_ptr<TVQXComm> link = context.Environment().OpenLink("sim", project.get());
    TVQProjectHelper helper(context);
    // Cancelling before anything is sent means the commands received show exactly where the
    // transfer first looks for a cancel.
    if (c.cancelled) context.Cancel();
    EXPECT_EQ(c.send(helper, *link, *project), c.result);
    // Notifications wait in the context until they are dispatched; without this call the window's
    // error list would be empty in every case.
    context.Dispatch();

    EXPECT_EQ(device.Opcodes(), c.received);
    // A cancelled transfer must report no error either, so an empty list is expected there as
    // well.
    const std::vector<std::string> errors =
        c.reportsResultCode6 ? std::vector<std::string>{"ERROR On COM Port. " + TVQErrorResp::TextFor(6)}
                             : std::vector<std::string>{};
    EXPECT_EQ(window.errors, errors);
    EXPECT_THAT(host.Boxes(), testing::IsEmpty());
}

// A cancel of the 60-byte driver lets the start block through, is found before the data block and
// sends the clear instead. With no panel memory, the tag table stops at its second block and
// reports code 6, while the driver sends all three blocks and succeeds. The names become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockTransfer,
    testing::Values(
        TransferCase{"TagTableLooksBeforeItsLastBlockAndClearsThePanel",
                     ShortTagTable,
                     false,
                     true,
                     32,
                     false,
                     {kTag, kClear},
                     false},
        TransferCase{
            "DriverLooksOnlyBeforeDataBlocks", Driver30, false, true, 32, true, {kDriver, kDriver}, false},
        TransferCase{"DriverCancelledBeforeADataBlockClearsThePanel",
                     Driver60,
                     false,
                     true,
                     32,
                     false,
                     {kDriver, kClear},
                     false},
        TransferCase{"MultiplexerAttributesLookOnlyBeforeDataBlocks",
                     MuxAttributes,
                     true,
                     true,
                     32,
                     true,
                     {kMuxAttributes, kMuxAttributes},
                     false},
        TransferCase{
            "FirmwareLooksBeforeEveryBlockAndSaysNothing", FirmwareStart, false, true, 32, false, {}, false},
        TransferCase{
            "TagTableNeedsResultCodeZero", ShortTagTable, false, false, 0, false, {kTag, kTag}, true},
        TransferCase{"DriverTakesAnyAcknowledgement",
                     Driver60,
                     false,
                     false,
                     0,
                     true,
                     {kDriver, kDriver, kDriver},
                     false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vq
