// Command frames byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Crc16.h"
#include "LinkTestFrames.h"
#include "TVQBlockSequence.h"
#include "TVQClrMemCmd.h"
#include "TVQExecBootCmd.h"
#include "TVQExecExecCmd.h"
#include "TVQLoadExecCmd.h"
#include "TVQLoadPlcCmd.h"
#include "TVQPlcAttrData.h"
#include "TVQReadMsgCmd.h"
#include "TVQReadMuxPlcAttrCmd.h"
#include "TVQReadPlcAttrCmd.h"
#include "TVQReadSysAttrCmd.h"
#include "TVQReadTagCmd.h"
#include "TVQRestartCmd.h"
#include "TVQStatusIdCmd.h"
#include "TVQSwitchPrtCmd.h"
#include "TVQWriteMuxPlcAttrCmd.h"
#include "TVQWritePlcAttrCmd.h"
#include "TVQWriteTagCmd.h"
#include "TVQWrtMltPnlPlcAttrCmd.h"

namespace vq {
namespace {

using Frame = std::vector<std::uint8_t>;

// A command frame from its bytes before the checksum.
Frame Framed(Frame head) {
    // The checksum skips the leading 0xAA and is appended low byte first. The length byte is not
    // computed here: the caller puts it into head, counting the two checksum bytes but not 0xAA.
    // head must not be empty, or size() - 1 wraps.
    const std::uint16_t crc = Crc16(head.data() + 1, head.size() - 1);
    head.push_back(static_cast<std::uint8_t>(crc));
    head.push_back(static_cast<std::uint8_t>(crc >> 8));
    return head;
}

Frame FrameOf(TVQXCmd&& command) { return test::Bytes(command.BuildFrame()); }

TEST(Crc16, MatchesTheCheckValueOfTheXmodemParameters) {
    const std::string digits = "123456789";
    // 0x31C3 is the well-known check value for polynomial 0x1021 with initial value 0. An empty
    // input returns that initial value, and the null pointer must not be read.
    EXPECT_EQ(Crc16(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0x31C3);
    EXPECT_EQ(Crc16(nullptr, 0), 0x0000);
}

// These checksums are literal bytes. Elsewhere Framed takes them from Crc16, so an error in Crc16
// itself would show here and in the test above rather than in the other layouts.
TEST(TVQXCmdLayout, TheTwoKnownFramesGoOutByteForByte) {
    EXPECT_EQ(FrameOf(TVQClrMemCmd()), (Frame{0xAA, 0x06, 0x10, 0x01, 0x0B, 0xA0, 0xE6}));
    EXPECT_EQ(FrameOf(TVQStatusIdCmd()), (Frame{0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65}));
}

TEST(TVQXCmdLayout, CommandsWithoutDataAreTheirOpcodeAlone) {
    const std::vector<std::pair<std::uint8_t, Frame>> cases = {
        {62, FrameOf(TVQExecBootCmd())},     {63, FrameOf(TVQExecExecCmd())},
        {184, FrameOf(TVQReadSysAttrCmd())}, {187, FrameOf(TVQReadPlcAttrCmd())},
        {190, FrameOf(TVQRestartCmd())},
    };
    for (const auto& [opcode, frame] : cases) {
        SCOPED_TRACE(opcode);
        EXPECT_EQ(frame, Framed({0xAA, 0x06, 0x10, 0x01, opcode}));
    }
}

TEST(TVQXCmdLayout, ReadRequestsCarryTheIndexModulo256AndThePhase) {
    // The constructor takes phase then index, but the frame carries the index first. In the last
    // line, index 300 is sent as 300 - 256 = 44 = 0x2C.
    EXPECT_EQ(FrameOf(TVQReadMsgCmd(1, 0)), Framed({0xAA, 0x08, 0x10, 0x01, 0xB4, 0x00, 0x01}));
    EXPECT_EQ(FrameOf(TVQReadMsgCmd(0, 255)), Framed({0xAA, 0x08, 0x10, 0x01, 0xB4, 0xFF, 0x00}));
    EXPECT_EQ(FrameOf(TVQReadMsgCmd(0, 256)), Framed({0xAA, 0x08, 0x10, 0x01, 0xB4, 0x00, 0x00}));
    EXPECT_EQ(FrameOf(TVQReadTagCmd(0, 3)), Framed({0xAA, 0x08, 0x10, 0x01, 0xB6, 0x03, 0x00}));
    EXPECT_EQ(FrameOf(TVQReadMuxPlcAttrCmd(0, 300)), Framed({0xAA, 0x08, 0x10, 0x01, 0x2A, 0x2C, 0x00}));
}

TEST(TVQXCmdLayout, SwitchPortCarriesThePortNumber) {
    EXPECT_EQ(FrameOf(TVQSwitchPrtCmd(0)), Framed({0xAA, 0x07, 0x10, 0x01, 0xC1, 0x00}));
    EXPECT_EQ(FrameOf(TVQSwitchPrtCmd(5)), Framed({0xAA, 0x07, 0x10, 0x01, 0xC1, 0x05}));
}

TEST(TVQXCmdLayout, ABlockCarriesItsNumberPhaseCountAndData) {
    Frame source(120);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);

    EXPECT_EQ(FrameOf(TVQWriteTagCmd(1, source, 0, 0, 0)),
              Framed({0xAA, 0x09, 0x10, 0x01, 0xB7, 0x00, 0x01, 0x00}));

    // A block frame is ten bytes plus its data: 60 bytes for offsets 50 to 99, with length byte
    // 59. The end offset is exclusive.
    const Frame block = FrameOf(TVQLoadPlcCmd(0, source, 2, 50, 100));
    ASSERT_EQ(block.size(), 60u);
    Frame head = {0xAA, 59, 0x10, 0x01, 0xBA, 0x02, 0x00, 50};
    head.insert(head.end(), source.begin() + 50, source.begin() + 100);
    EXPECT_EQ(block, Framed(head));

    Frame last = {0xAA, 29, 0x10, 0x01, 0xBD, 0x03, 0x02, 20};
    last.insert(last.end(), source.begin() + 100, source.end());
    EXPECT_EQ(FrameOf(TVQLoadExecCmd(2, source, 3, 100, 120)), Framed(last));

    EXPECT_EQ(FrameOf(TVQWriteMuxPlcAttrCmd(0, source, 1, 0, 1))[4], 41);
}

TEST(TVQXCmdLayout, ABlockOutsideItsSourceOrTooBigForAFrameIsNotFramed) {
    const Frame source(300, 0x5A);
    // In turn: the end lies before the start, the end lies past the 300 source bytes, and 247 data
    // bytes would make a frame of 257. With 246 the frame is 256 bytes and its length byte reaches
    // 255, the largest it can hold.
    EXPECT_TRUE(TVQLoadPlcCmd(0, source, 1, 10, 5).BuildFrame().empty());
    EXPECT_TRUE(TVQLoadPlcCmd(0, source, 1, 290, 301).BuildFrame().empty());
    EXPECT_TRUE(TVQLoadPlcCmd(0, source, 1, 0, 247).BuildFrame().empty());
    EXPECT_EQ(TVQLoadPlcCmd(0, source, 1, 0, 246).BuildFrame().size(), 256u);
}

using Block = TVQBlockSequence::Block;

TEST(TVQBlockSequence, AWholeSourceGoesAsStartFullBlocksAndALastBlock) {
    struct Case {
        std::size_t length;
        std::vector<Block> plan;
    };
    // A block is written as phase, number, from, to, with phase 1 for the start, 0 for full blocks
    // and 2 for the last. The start carries no data. The last block is sent even when nothing is
    // left, as with 100 bytes, where it is the empty range 100 to 100.
    const std::vector<Case> cases = {
        {0, {{1, 0, 0, 0}, {2, 1, 0, 0}}},
        {100, {{1, 0, 0, 0}, {0, 1, 0, 50}, {0, 2, 50, 100}, {2, 3, 100, 100}}},
        {120, {{1, 0, 0, 0}, {0, 1, 0, 50}, {0, 2, 50, 100}, {2, 3, 100, 120}}},
        {125, {{1, 0, 0, 0}, {0, 1, 0, 50}, {0, 2, 50, 100}, {2, 3, 100, 125}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(TVQBlockSequence::Plan(c.length), c.plan);
    }
}

TEST(TVQBlockSequence, BlockNumbersWrapAfter255) {
    // 257 data blocks plus start and last make 259 entries. Entry 256 has number 256 modulo 256 =
    // 0, and the last, entry 258, has number 2.
    const auto plan = TVQBlockSequence::Plan(50 * 257);
    ASSERT_EQ(plan.size(), 259u);
    EXPECT_EQ(plan[255].number, 255);
    EXPECT_EQ(plan[256].number, 0);  // the 256th data block
    EXPECT_EQ(plan[256].from, 50u * 255);
    EXPECT_EQ(plan[257].number, 1);
    EXPECT_EQ(plan[258], (Block{2, 2, 50 * 257, 50 * 257}));
}

TEST(TVQBlockSequence, MultiplexerFirmwareStartsWithTheFirstFiftyBytes) {
    // Here the start block itself carries offsets 0 to 49, unlike in Plan. A source shorter than
    // fifty bytes cannot fill it and gives an empty plan.
    EXPECT_EQ(TVQBlockSequence::PlanMuxFirmware(102),
              (std::vector<Block>{{1, 0, 0, 50}, {0, 1, 50, 100}, {2, 2, 100, 102}}));
    EXPECT_EQ(TVQBlockSequence::PlanMuxFirmware(50), (std::vector<Block>{{1, 0, 0, 50}, {2, 1, 50, 50}}));
    EXPECT_TRUE(TVQBlockSequence::PlanMuxFirmware(49).empty());
}

// Attribute bytes as the driver modules write them: ids 3 and 7, the zero header, then
// a block of length 11 with nine attribute bytes.
Frame AttributeBytes(std::size_t dataBytes = 9) {
    Frame bytes(32, 0);
    bytes[0] = 3;
    bytes[1] = 7;
    // The length field counts its own two bytes as well: 9 + 2 = 11, stored low byte first at
    // offsets 32 and 33, so the attribute data starts at 34.
    const std::size_t length = dataBytes + 2;
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    for (std::size_t i = 0; i < dataBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(0xA0 + i));
    return bytes;
}

TEST(TVQPlcAttrData, TheThreeEncodingsPlaceTheCheckAsEachDeviceWantsIt) {
    const Frame bytes = AttributeBytes();
    const Frame data(bytes.begin() + 34, bytes.end());
    // The sent length grows from 11 to 13 for the two check bytes. The checksum runs over this new
    // length and the data, even in the leading form, where it is then inserted between the two.
    Frame unchecked = {13, 0};
    unchecked.insert(unchecked.end(), data.begin(), data.end());
    const std::uint16_t crc = Crc16(unchecked.data(), unchecked.size());
    const std::uint8_t lo = static_cast<std::uint8_t>(crc), hi = static_cast<std::uint8_t>(crc >> 8);

    Frame trailingBE = unchecked;
    trailingBE.insert(trailingBE.end(), {hi, lo});
    Frame leading = {13, 0, lo, hi};
    leading.insert(leading.end(), data.begin(), data.end());
    Frame trailingLE = unchecked;
    trailingLE.insert(trailingLE.end(), {lo, hi});

    EXPECT_EQ(TVQPlcAttrData::TrailingCheckBE(bytes), trailingBE);
    EXPECT_EQ(TVQPlcAttrData::LeadingCheck(bytes), leading);
    EXPECT_EQ(TVQPlcAttrData::TrailingCheckLE(bytes), trailingLE);
}

TEST(TVQPlcAttrData, AttributeBytesWithoutWellFormedDataAreRefused) {
    Frame mismatched = AttributeBytes();
    mismatched[32] = 12;
    const std::vector<std::pair<const char*, Frame>> cases = {
        {"no data", Frame(32, 0)},
        {"length field cut", Frame(33, 0)},
        {"length field does not match", mismatched},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TVQPlcAttrData::TrailingCheckBE(bytes));
        EXPECT_FALSE(TVQPlcAttrData::LeadingCheck(bytes));
        EXPECT_FALSE(TVQPlcAttrData::TrailingCheckLE(bytes));
        EXPECT_TRUE(TVQWritePlcAttrCmd(bytes).BuildFrame().empty());
    }
}

TEST(TVQXCmdLayout, AttributeCommandsSendTheEncodingAsTheirPayload) {
    const Frame bytes = AttributeBytes();
    // The encoding has 13 bytes; with five bytes before it and two after, the frame is 20 long, so
    // the length byte is 19. The second command below uses the same opcode and differs in the
    // place and byte order of the check.
    Frame panel = {0xAA, 11 + 8, 0x10, 0x01, 0xBC};
    const Frame trailing = *TVQPlcAttrData::TrailingCheckBE(bytes);
    panel.insert(panel.end(), trailing.begin(), trailing.end());
    EXPECT_EQ(FrameOf(TVQWritePlcAttrCmd(bytes)), Framed(panel));

    Frame multi = {0xAA, 11 + 8, 0x10, 0x01, 0xBC};
    const Frame leading = *TVQPlcAttrData::LeadingCheck(bytes);
    multi.insert(multi.end(), leading.begin(), leading.end());
    EXPECT_EQ(FrameOf(TVQWrtMltPnlPlcAttrCmd(bytes)), Framed(multi));
}

TEST(TVQXCmdLayout, AttributeDataBeyondOneFrameIsRefusedBeforeFraming) {
    // 245 data bytes give an encoding of 2 + 245 + 2 = 249 and a frame of 5 + 249 + 2 = 256, the
    // limit of the length byte; one more byte is refused with an empty frame.
    const Frame largest = AttributeBytes(245);  // 247 bytes of attribute data
    EXPECT_TRUE(TVQWritePlcAttrCmd::Fits(largest));
    EXPECT_EQ(FrameOf(TVQWritePlcAttrCmd(largest)).size(), 256u);
    EXPECT_EQ(FrameOf(TVQWrtMltPnlPlcAttrCmd(largest)).size(), 256u);

    const Frame tooLarge = AttributeBytes(246);
    EXPECT_FALSE(TVQWritePlcAttrCmd::Fits(tooLarge));
    EXPECT_TRUE(TVQWritePlcAttrCmd(tooLarge).BuildFrame().empty());
    EXPECT_TRUE(TVQWrtMltPnlPlcAttrCmd(tooLarge).BuildFrame().empty());
    // The multiplexer takes it in blocks.
    EXPECT_TRUE(TVQPlcAttrData::TrailingCheckLE(tooLarge));
}

}  // namespace
}  // namespace vq
