// Reply decoding, the error table and the reply checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkTestFrames.h"
#include "TVQErrorResp.h"
#include "TVQMuxPlcAttrResp.h"
#include "TVQMuxStatusIdResp.h"
#include "TVQPlcAttrResp.h"
#include "TVQReplyCheck.h"
#include "TVQStatusIdResp.h"
#include "TVQStdResp.h"
#include "TVQTagResp.h"
#include "TVQWritePlcAttrCmd.h"
#include "TVQWrtMltPnlPlcAttrCmd.h"

namespace vq {
namespace {

using test::Reply;
using Bytes = std::vector<std::uint8_t>;

// The parameters b6 to b8 are named after their offset in the whole frame: the payload starts at
// byte 5 with the family. The fixed rest is revision B and 3, 32 KB, driver 4 and 9, and driver
// revision C.
Bytes Status(std::uint8_t family, std::uint8_t b6, std::uint8_t b7, std::uint8_t b8) {
    return Reply(18, {family, b6, b7, b8, 'B', 3, 32, 4, 9, 'C', 0});
}

// Within family '3' a byte 6 other than 0 decides alone: 1 gives 4, 2 gives 5, 3 gives 2. When it
// is 0, byte 7 decides, and for the value 8 byte 8 as well: 3 gives 2 and 1 gives 1. Family '7'
// gives 5, and family '4' is no panel and gives 0.
TEST(TVQStatusIdResp, TheModelComesFromTheFamilyAndModelBytes) {
    struct Case {
        Bytes frame;
        int model;
    };
    const std::vector<Case> cases = {
        {Status('3', 0, 8, 3), 2}, {Status('3', 0, 8, 1), 1}, {Status('3', 0, 11, 0), 3},
        {Status('3', 0, 9, 0), 4}, {Status('3', 1, 0, 0), 4}, {Status('3', 3, 0, 0), 2},
        {Status('3', 2, 0, 0), 5}, {Status('7', 0, 0, 0), 5}, {Status('4', 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        // The four deciding bytes are copied into ints so that a failure prints them as numbers,
        // not as characters.
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.frame.begin() + 5, c.frame.begin() + 9)));
        EXPECT_EQ(TVQStatusIdResp(c.frame).ModelCode(), c.model);
    }
}

TEST(TVQStatusIdResp, RevisionMemoryAndDriverAreShownInTheirFormats) {
    const TVQStatusIdResp status(Status('3', 0, 8, 3));
    EXPECT_EQ(status.RevisionText(), "B.3");
    EXPECT_EQ(status.RevisionLetter(), 'B');
    EXPECT_EQ(status.RevisionNumber(), 3);
    EXPECT_EQ(status.MemoryText(), "  32 KB");
    EXPECT_EQ(status.DriverManufacturerId(), 4);
    EXPECT_EQ(status.DriverModelId(), 9);
    EXPECT_EQ(status.DriverRevisionText(), "C");
}

TEST(TVQMuxStatusIdResp, AMultiplexerShowsItsMemoryInBytes) {
    // The memory size is the four bytes 00 80 00 00 with the lowest first: 0x80 times 256 is
    // 32768. Read the other way round it would be 8388608.
    Bytes full = Reply(18, {'4', 0, 0, 'A', 12, 1, 2, 3, 4, 0x00, 0x80, 0x00, 0x00, 6, 2, 'D', 0, 0});
    ASSERT_EQ(full[1], 24);
    const TVQMuxStatusIdResp mux(full);
    EXPECT_EQ(mux.ModelCode(), 6);
    EXPECT_EQ(mux.MemoryBytes(), 32768u);
    EXPECT_EQ(mux.MemoryText(), "32768 Bytes");
    EXPECT_EQ(mux.RevisionText(), "A.12");
    EXPECT_EQ(mux.DriverManufacturerId(), 6);
    EXPECT_EQ(mux.DriverModelId(), 2);
    EXPECT_EQ(mux.DriverRevisionText(), "D");

    // Byte 5 is the family. With a panel's family in it the multiplexer class reports model 0
    // instead of 6.
    full[5] = '3';
    EXPECT_EQ(TVQMuxStatusIdResp(full).ModelCode(), 0);
}

TEST(TVQErrorResp, TheTableNamesEveryNumberAndAnythingElseIsUnknown) {
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "NoError"},
        {1, "Error C008: Checksum error"},
        {2,
         "Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup Mode, press the "
         "up and "
         "down arrow keys\nsimultaneously."},
        {3, "Error C010: Invalid Message Code"},
        {4, "Error C011: Start Load Not Requested"},
        {5, "Error C012: Start Dump Not Requested"},
        {6, "Error C013: Insufficient space in Scribon"},
        {7, "Error C014: Invalid Message Number"},
        {8, "Error C015: Invalid Message Length"},
        {9, "Error C016: The firmware being loaded into the panel does not match the panel type"},
        {10, "Error C017: E2 Memory failed to program correctly"},
        {11, "Error C018: Invalid Load Format"},
        {12, "Error C019: Invalid LED control"},
        {13, "Error C020: Option Not included"},
        {14, "Error C021: Memory is Read Only"},
        {21, "Error C022: Invalid with Random PLC loaded"},
        {22, "Error C023: Invalid with Random/standard format"},
        {24, "Error C024: Invalid Byte in the data fields of Command"},
        {25, "Error C007: Invalid Length in Reply"},
    };
    using Entries = std::vector<std::pair<int, std::string>>;
    const auto& table = TVQErrorResp::Table();
    // The whole table is compared, in order, so an entry added, removed or reworded must be
    // changed here as well. The copy into a vector of plain pairs makes the two sides the same
    // type.
    EXPECT_EQ(Entries(table.begin(), table.end()), expected);
    // 15, 20 and 23 lie in the gaps of the table, 26 just past its end.
    for (int unknown : {15, 20, 23, 26, -1, 255}) EXPECT_EQ(TVQErrorResp::TextFor(unknown), "Unknown Error");
    EXPECT_EQ(TVQErrorResp(2).ErrorText(), expected[2].second);
}

// Acknowledged needs a standard response with code 0, while answered also accepts a refusal, since
// the device did reply. A null pointer may be passed and counts as not acknowledged.
TEST(TVQReplyCheck, TheFourChecksAndTheFailureText) {
    const TVQStdResp ok(Reply(0, {0, 0}));
    const TVQStdResp refused(Reply(0, {0, 7}));
    // Code 15 has no entry in the error table, so its failure text falls back to the unknown one.
    const TVQStdResp strange(Reply(0, {0, 15}));
    const TVQErrorResp timeout(2);
    const TVQStatusIdResp status(Status('3', 1, 0, 0));

    EXPECT_TRUE(TVQReplyCheck::IsAcknowledged(&ok));
    EXPECT_FALSE(TVQReplyCheck::IsAcknowledged(&refused));
    EXPECT_FALSE(TVQReplyCheck::IsAcknowledged(&status));
    EXPECT_FALSE(TVQReplyCheck::IsAcknowledged(nullptr));
    EXPECT_TRUE(TVQReplyCheck::IsAnswered(&refused));
    EXPECT_FALSE(TVQReplyCheck::IsAnswered(&timeout));
    EXPECT_TRUE(TVQReplyCheck::IsTyped<TVQStatusIdResp>(&status));
    EXPECT_FALSE(TVQReplyCheck::IsTyped<TVQStatusIdResp>(&ok));

    EXPECT_EQ(TVQReplyCheck::FailureText(&refused, false), "Error C014: Invalid Message Number");
    EXPECT_EQ(TVQReplyCheck::FailureText(&strange, false), "Unknown Error");
    EXPECT_EQ(TVQReplyCheck::FailureText(&status, false), "Unknown Error");
    EXPECT_EQ(TVQReplyCheck::FailureText(nullptr, false), "Unknown Error");
    // With the flag true a text is given for an error response and nothing for a refusal or a
    // missing reply. With false each of the failures above gets a text, if need be "Unknown
    // Error".
    EXPECT_EQ(TVQReplyCheck::FailureText(&timeout, true), TVQErrorResp::TextFor(2));
    EXPECT_EQ(TVQReplyCheck::FailureText(&refused, true), std::nullopt);
    EXPECT_EQ(TVQReplyCheck::FailureText(nullptr, true), std::nullopt);
}

// The second payload byte holds the flags, where 0x02 marks the last block and 0x01 does not. The
// third is the count, and the data starts after it; a count of 0 is valid and gives empty data.
TEST(TVQBlockResp, ABlockGivesItsFlagsCountAndData) {
    const TVQTagResp first(Reply(182, {0, 0x01, 3, 0, 2, 5}));
    EXPECT_FALSE(first.IsLast());
    EXPECT_EQ(first.Count(), 3);
    EXPECT_EQ(Bytes(first.Data().begin(), first.Data().end()), (Bytes{0, 2, 5}));
    const TVQMuxPlcAttrResp last(Reply(42, {4, 0x02, 0}));
    EXPECT_TRUE(last.IsLast());
    EXPECT_TRUE(last.Data().empty());
}

// The length 12 in the reply covers its own 2 bytes, 2 further bytes and 8 data bytes. The stored
// form drops the 2 further bytes, so its length is 10. In a single-panel reply they come after the
// data, in a multi-panel reply before it.
TEST(TVQPlcAttrResp, TheLengthFieldGivesTheStoredFormOfTheData) {
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes single = {12, 0};
    single.insert(single.end(), data.begin(), data.end());
    single.insert(single.end(), {0x99, 0x98});
    Bytes expected = {0x0A, 0x00};
    expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(TVQPlcAttrResp(Reply(187, single), false).AttributeData(), expected);

    Bytes multi = {12, 0, 0x99, 0x98};
    multi.insert(multi.end(), data.begin(), data.end());
    EXPECT_EQ(TVQPlcAttrResp(Reply(187, multi), true).AttributeData(), expected);
}

// The attribute bytes of a project whose attribute data is `data`.
Bytes AttributeBytes(const Bytes& data) {
    // The attribute data starts at offset 32 with a two-byte length that counts itself: 12 data
    // bytes give 14. The high byte is fixed at 0, so this helper suits data of up to 253 bytes.
    Bytes bytes(32, 0);
    bytes.push_back(static_cast<std::uint8_t>(data.size() + 2));
    bytes.push_back(0);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// The write command's frame is turned into a reply to the read, so the layouts used for writing
// and reading must agree. The flag passed to the response has to match the command: false for the
// panel form, true for the multi-panel one.
TEST(TVQPlcAttrResp, AttributeDataReadBackAsItWasWritten) {
    const Bytes bytes =
        AttributeBytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC});
    const Bytes stored(bytes.begin() + 32, bytes.end());

    TVQWritePlcAttrCmd panel(bytes);
    const auto panelReply = test::EchoAsReply(panel.BuildFrame(), 187);
    EXPECT_EQ(TVQPlcAttrResp(panelReply, false).AttributeData(), stored);

    TVQWrtMltPnlPlcAttrCmd multi(bytes);
    const auto multiReply = test::EchoAsReply(multi.BuildFrame(), 187);
    EXPECT_EQ(TVQPlcAttrResp(multiReply, true).AttributeData(), stored);
}

// The responses are built directly here, without the length check of MakeResponse. The length byte
// is reported as received, 0x40, though 6 bytes are there, and the memory field beyond them reads
// 0.
TEST(TVQXResp, AResponseBuiltFromTooFewBytesReadsZerosNotBeyondThem) {
    const Bytes cut = {0xAA, 0x40, 0x10, 0x01, 18, '3'};
    const TVQStatusIdResp status(cut);
    EXPECT_EQ(status.Length(), 0x40);
    EXPECT_EQ(status.MemoryKB(), 0);
    const TVQTagResp block(Bytes{0xAA, 0x40, 0x10, 0x01, 182, 0, 0, 250});
    // The count of 250 is cut to what a frame of the largest size can hold after the 8 bytes that
    // precede the data, so the data never reaches past the frame buffer.
    EXPECT_EQ(block.Data().size(), TVQXResp::kMaxFrame - 8);
}

}  // namespace
}  // namespace vq
