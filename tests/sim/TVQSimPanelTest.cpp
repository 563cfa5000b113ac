/*
 * Sends command frames to a simulated panel and compares result codes, reply bytes and stored
 * memory with what the program at the other end writes and rebuilds. Builder functions make
 * records, tables and attribute data; reader functions fetch them again and undo the framing. Slot
 * and block reads need a start request first, and block writes need a start frame, after which the
 * block numbers must follow on. Firmware is taken only after a restart into the loader, and a
 * second restart leaves it once a complete image is held.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SimTestSupport.h"
#include "TVQSimImageHeader.h"
#include "TVQSimPanel.h"

namespace vq {
namespace {

using test::Ask;
using test::Bytes;
using test::Command;
using test::PayloadOf;
using test::ResultOf;

// The model code the program decodes from status bytes 5-8.
int DecodeModel(const Bytes& payload) {
    const std::uint8_t family = payload[0], b6 = payload[1], b7 = payload[2], b8 = payload[3];
    if (family == '7') return 5;
    if (family != '3') return 0;
    // With a second byte of 0 the third decides, and only for 8 does the fourth count: 0, 8, 3
    // gives model 2, 0, 8 with another value gives 1, and 0, 11 gives 3.
    if (b6 == 0) return b7 == 11 ? 3 : b7 == 8 ? (b8 == 3 ? 2 : 1) : 4;
    if (b6 == 1) return 4;
    if (b6 == 3) return 2;
    return 5;
}

// A standard message record as the write command carries it from frame byte 5 on.
Bytes StandardRecord(int number, const Bytes& text, std::uint8_t option = 0) {
    Bytes r{static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
    Bytes padded = text;
    // The text field is 20 bytes wide: shorter text is filled with spaces and longer text is cut.
    // With 2 number bytes before it and 21 bytes after it the record is 43 bytes long.
    padded.resize(20, ' ');
    r.insert(r.end(), padded.begin(), padded.end());
    const Bytes rest{0,     0,                 // folder, level
                     0x00,  0x01,              // data item 1: tag 1
                     0xFF,  0xFF, 0xFF, 0xFF,  // data items 2 and 3: none
                     0,     1,                 // no password, limits present
                     0x00,  0x00, 0x03, 0xE7,  // maximum 999
                     0xFF,  0xFF, 0xFF, 0x9C,  // minimum -100
                     0xFF,  0xFF,              // no decimal point register
                     option};
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

// A blank keeps its number, but 0xFF in the first text byte marks it as empty. The size picks the
// layout: 43 bytes for a standard record, 35 for the set-point one.
Bytes BlankRecord(int number, std::size_t size = 43) {
    Bytes r(size, 0xFF);
    r[0] = static_cast<std::uint8_t>(number >> 8);
    r[1] = static_cast<std::uint8_t>(number);
    return r;
}

// Phase 1 starts a dump and already returns a slot; phase 0 goes on with the dump begun before.
// The index is one byte, so slot 256 is asked for as 0.
Bytes ReadSlot(TVQSimPanel& panel, std::uint8_t index, std::uint8_t phase = 0) {
    return Ask(panel, Command(180, {index, phase}));
}

class TVQSimPanelTest : public ::testing::Test {
protected:
    // config_ must stay declared above panel_, since members are built in that order and the panel
    // is built from it.
    TVQSimPanelConfig config_;
    TVQSimPanel panel_{config_, "panel", false};
};

TEST(TVQSimPanelStatusTest, EveryModelReportsTheBytesTheProgramDecodesToIt) {
    for (int model = 1; model <= 5; ++model) {
        SCOPED_TRACE(model);
        TVQSimPanelConfig config;
        config.model = model;
        config.revisionLetter = 'C';
        config.revisionNumber = 7;
        config.memoryKB = 64;
        config.driver = {3, 1, 'A'};
        TVQSimPanel panel(config, "panel", false);
        const Bytes reply = Ask(panel, Command(18));
        ASSERT_EQ(reply.size(), 18u);
        EXPECT_NE(reply[1], 24) << "length 24 would be read as a multiplexer";
        EXPECT_EQ(reply[4], 18);
        const Bytes p = PayloadOf(reply);
        EXPECT_EQ(DecodeModel(p), model);
        EXPECT_EQ(p[4], 'C');
        EXPECT_EQ(p[5], 7);
        EXPECT_EQ(p[6], 64);
        EXPECT_EQ(p[7], 3);
        EXPECT_EQ(p[8], 1);
        EXPECT_EQ(p[9], 'A');

        panel.Config().wrongModel = true;
        EXPECT_EQ(DecodeModel(PayloadOf(Ask(panel, Command(18)))), 0);
    }
}

TEST_F(TVQSimPanelTest, MessageWrittenFromTheExampleBytesReadsBackUnchanged) {
    // "T=" with three cells of a 16-bit data item 1, as the program encodes it.
    const Bytes record = StandardRecord(5, {'T', '=', 130, 131, 132}, 0x10);
    EXPECT_EQ(ResultOf(Ask(panel_, Command(181, record))), 0);

    const Bytes start = ReadSlot(panel_, 0, 1);
    ASSERT_EQ(start.size(), 52u);
    EXPECT_EQ(start[9], 0xFF) << "slot 0 never holds a message";

    const Bytes reply = ReadSlot(panel_, 5);
    ASSERT_EQ(reply.size(), 52u);
    EXPECT_EQ(reply[1], 51);
    EXPECT_EQ(reply[4], 180);
    const Bytes p = PayloadOf(reply);
    // From frame byte 7 on the reply is the write layout shifted by 2.
    EXPECT_EQ(Bytes(p.begin() + 2, p.end()), record);
    EXPECT_EQ(reply[7] << 8 | reply[8], 5);
    EXPECT_EQ(reply[9], 'T');
    EXPECT_EQ(reply[11], 130);
    EXPECT_EQ(reply[13], 132);
    EXPECT_EQ(reply[14], ' ');
    EXPECT_EQ(reply[38], 1) << "limits present";
    EXPECT_EQ(reply[49], 0x10) << "option byte";
}

TEST_F(TVQSimPanelTest, ReadBackOfAllSlotsGivesEveryMessageOnceInNumberOrder) {
    // PLC messages 1, 2 and 5 with blanks 3 and 4, local entries sent as 6 and 7, then
    // the seven system messages.
    for (int n : {1, 2})
        ASSERT_EQ(ResultOf(Ask(panel_, Command(181, StandardRecord(n, test::Text("PLC"))))), 0);
    for (int n : {3, 4}) ASSERT_EQ(ResultOf(Ask(panel_, Command(181, BlankRecord(n)))), 0);
    for (int n : {5, 6, 7})
        ASSERT_EQ(ResultOf(Ask(panel_, Command(181, StandardRecord(n, test::Text("M"))))), 0);
    // These numbers lie above the last slot, 256, so they are stored but do not appear in the dump
    // below.
    for (int n = 257; n <= 263; ++n) {
        ASSERT_EQ(ResultOf(Ask(panel_, Command(181, StandardRecord(n, test::Text("SYS"))))), 0);
    }
    ASSERT_EQ(ResultOf(Ask(panel_, Command(181, StandardRecord(256, test::Text("LAST"))))), 0);

    ASSERT_EQ(ReadSlot(panel_, 0, 1)[4], 180);
    std::vector<int> numbers;
    // 257 reads cover slots 0 to 256. The last one sends index 0 again, because 256 % 256 is 0,
    // and the panel has to take it as slot 256. Blank numbers 3 and 4 come back with 0xFF and are
    // left out of the list.
    for (int i = 0; i <= 256; ++i) {
        const Bytes reply = ReadSlot(panel_, static_cast<std::uint8_t>(i % 256));
        ASSERT_EQ(reply.size(), 52u) << i;
        if (reply[9] != 0xFF) numbers.push_back(reply[7] << 8 | reply[8]);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 5, 6, 7, 256}));
}

TEST_F(TVQSimPanelTest, RepeatedSlotReadAfterALostReplyGivesTheSameSlot) {
    ASSERT_EQ(ResultOf(Ask(panel_, Command(181, StandardRecord(256, test::Text("LAST"))))), 0);
    ReadSlot(panel_, 0, 1);
    // These 256 reads bring the dump to slot 255; from there index 0 means slot 256 until a new
    // start.
    for (int i = 0; i <= 255; ++i) ReadSlot(panel_, static_cast<std::uint8_t>(i));
    // The 257th read (index 0 again) and its resend both mean slot 256.
    EXPECT_EQ(ReadSlot(panel_, 0)[8], 0x00);
    const Bytes again = ReadSlot(panel_, 0);
    EXPECT_EQ(again[7] << 8 | again[8], 256);
    EXPECT_EQ(again[9], 'L');
    // A new dump starts at slot 0 again.
    ReadSlot(panel_, 0, 1);
    EXPECT_EQ(ReadSlot(panel_, 0)[9], 0xFF);
}

TEST_F(TVQSimPanelTest, RefusesWhatARealPanelRefuses) {
    // The codes sort the refusals: 3 for a command not taken in this state, 4 for a block and 5
    // for a read without a start, 7 for a number outside 1 to 263, and 8 for a payload of the
    // wrong length.
    struct Case {
        const char* what;
        Bytes frame;
        int code;
    } cases[] = {
        {"message number 0", Command(181, StandardRecord(0, test::Text("X"))), 7},
        {"message number 264", Command(181, StandardRecord(264, test::Text("X"))), 7},
        {"set-point layout on a VQ-M1", Command(181, BlankRecord(1, 35)), 8},
        {"a message one byte short", Command(181, Bytes(42, 0x20)), 8},
        {"message read without a start", Command(180, {3, 0}), 5},
        {"tag read without a start", Command(182, {1, 0}), 5},
        {"tag block without a start", Command(183, {1, 0, 2, 1, 2}), 4},
        {"tag block whose count disagrees with its length", Command(183, {0, 1, 5}), 8},
        {"system attributes of 30 bytes", Command(185, Bytes(30, 0)), 8},
        {"firmware outside the loader", Command(189, {0, 1, 0}), 3},
        {"a multiplexer command", Command(62), 3},
        {"an unknown opcode", Command(99), 3},
        {"clear memory with a payload", Command(11, {0}), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResultOf(Ask(panel_, c.frame)), c.code);
    }
    EXPECT_TRUE(panel_.Memory().messages.empty());
    EXPECT_TRUE(panel_.Memory().systemAttributes.empty());
}

TEST(TVQSimSetPointPanelTest, TakesSetPointRowsAndRepliesInTheirLength) {
    TVQSimPanelConfig config;
    config.model = 5;
    TVQSimPanel panel(config, "panel", false);
    // Row 259 of the system messages with maximum 99999999.
    Bytes row{0x01, 0x03};
    const Bytes text = test::Text("PASSWORD=       ");
    row.insert(row.end(), text.begin(), text.end());
    const Bytes rest{0xFF, 0, 0x00, 0x00, 0, 1, 0x05, 0xF5, 0xE0, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0};
    row.insert(row.end(), rest.begin(), rest.end());
    ASSERT_EQ(row.size(), 35u);
    EXPECT_EQ(ResultOf(Ask(panel, Command(181, row))), 0);
    // The layouts are not interchangeable: the 43-byte standard record is refused by length here,
    // just as the VQ-M1 refuses 35 bytes.
    EXPECT_EQ(ResultOf(Ask(panel, Command(181, StandardRecord(1, test::Text("X"))))), 8);
    EXPECT_EQ(ResultOf(Ask(panel, Command(181, BlankRecord(2, 35)))), 0);

    ReadSlot(panel, 0, 1);
    const Bytes reply = ReadSlot(panel, 2);
    ASSERT_EQ(reply.size(), 44u);
    EXPECT_EQ(reply[1], 43);
    EXPECT_EQ(reply[9], 0xFF) << "a blank row reads as an empty slot";
    // Row 259 is beyond the slots a dump returns, so it is looked up in memory directly.
    EXPECT_EQ(panel.Memory().messages.at(259), row);
}

// After a 3-byte header with the count high byte first, each entry takes 3 + addressLength bytes:
// 3 tags with 4 address bytes give 3 + 3 * 7 = 24. Address bytes start from the entry index, so
// neighbouring entries differ and a misplaced block is noticed.
Bytes TagTable(std::size_t count, std::uint8_t addressLength) {
    Bytes table{static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count), addressLength};
    for (std::size_t i = 0; i < count; ++i) {
        table.push_back(static_cast<std::uint8_t>(i % 3));  // access type
        table.push_back(5);                                 // Binary 16
        table.push_back(2);
        for (std::uint8_t k = 0; k < addressLength; ++k) table.push_back(static_cast<std::uint8_t>(i + k));
    }
    return table;
}

// Reads a block transfer back as the program does: start, then blocks until the last flag.
Bytes ReadBlocks(TVQSimDevice& device, std::uint8_t opcode, std::vector<int>* sizes = nullptr) {
    Bytes data;
    for (int block = 0;; ++block) {
        const Bytes reply = Ask(device, Command(opcode, {static_cast<std::uint8_t>(block),
                                                         static_cast<std::uint8_t>(block == 0 ? 1 : 0)}));
        if (reply.size() < 9 || reply[4] != opcode) {
            ADD_FAILURE() << "no block reply for block " << block;
            return data;
        }
        const Bytes p = PayloadOf(reply);
        // The payload is block number, flags, byte count and then the data, so the count plus 3
        // must be its whole size.
        EXPECT_EQ(p[2] + 3u, p.size());
        data.insert(data.end(), p.begin() + 3, p.end());
        if (sizes) sizes->push_back(p[2]);
        if (p[1] & 0x02) return data;
        if (block > 300) return data;
    }
}

TEST_F(TVQSimPanelTest, TagTableOfTheExampleGoesAsStartAndOneLastBlockAndReadsBack) {
    const Bytes table = TagTable(3, 4);
    ASSERT_EQ(table.size(), 24u);
    const auto frames = test::BlockTransfer(183, table);
    // Writing has a start frame without data, so 24 bytes take two frames; on reading, the start
    // request already returns the first data and one reply is enough.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(test::SendAll(panel_, frames), (std::vector<int>{0, 0}));
    std::vector<int> sizes;
    EXPECT_EQ(ReadBlocks(panel_, 182, &sizes), table);
    EXPECT_EQ(sizes, (std::vector<int>{24}));
}

TEST_F(TVQSimPanelTest, FullTagTableReadsBackInFiftyByteBlocksWithTheLastFlagAtTheEnd) {
    const Bytes table = TagTable(300, 5);
    // 300 tags with 5 address bytes make 2403 bytes: 48 blocks of 50 and one of 3. With the start
    // frame that is 50 acknowledges. On reading, the blocks are numbered 0 to 48, so 49 is the
    // first one refused.
    EXPECT_EQ(test::SendAll(panel_, test::BlockTransfer(183, table)), std::vector<int>(50, 0));
    std::vector<int> sizes;
    EXPECT_EQ(ReadBlocks(panel_, 182, &sizes), table);
    ASSERT_EQ(sizes.size(), 49u);
    EXPECT_EQ(sizes.back(), 3);
    // Reading past the last block is refused.
    EXPECT_EQ(ResultOf(Ask(panel_, Command(182, {49, 0}))), 24);
}

TEST_F(TVQSimPanelTest, TagTableThatDoesNotHoldTogetherIsRefusedAndTheOldOneStays) {
    const Bytes good = TagTable(3, 4);
    test::SendAll(panel_, test::BlockTransfer(183, good));
    Bytes missingEntryBytes = TagTable(4, 2);
    missingEntryBytes.resize(missingEntryBytes.size() - 2);  // an entry without its position bytes
    struct Case {
        const char* what;
        Bytes table;
        int code;
    } cases[] = {
        {"size disagrees with the count", missingEntryBytes, 11},
        {"301 tags", TagTable(301, 5), 6},
        {"only two bytes", Bytes{0, 0}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the last code is compared. Four tags with 2 address bytes need 3 + 4 * 5 = 23
        // bytes, so the 21 sent give 11, and so does a table that lacks its third header byte. The
        // stored table must survive each case.
        const auto codes = test::SendAll(panel_, test::BlockTransfer(183, c.table));
        EXPECT_EQ(codes.back(), c.code);
        EXPECT_EQ(panel_.Memory().tagTable, good);
    }
}

TEST_F(TVQSimPanelTest, BlockSentAgainAfterALostAcknowledgeIsNotStoredTwice) {
    const Bytes table = TagTable(40, 5);  // 323 bytes: 6 full blocks and a last one
    auto frames = test::BlockTransfer(183, table);
    std::vector<test::Bytes> withRepeats;
    for (const auto& f : frames) {
        withRepeats.push_back(f);
        withRepeats.push_back(f);
    }
    // Each of the 8 frames goes out twice. The repeat is acknowledged with 0 like the first but
    // adds no data, otherwise the stored table would be longer than the one sent.
    EXPECT_EQ(test::SendAll(panel_, withRepeats), std::vector<int>(withRepeats.size(), 0));
    EXPECT_EQ(panel_.Memory().tagTable, table);
    // A block out of order ends the transfer.
    frames.erase(frames.begin() + 2);
    // With block 2 taken out, block 3 follows block 1 and gets 11. The transfer is then closed, so
    // the last block gets 4.
    const auto codes = test::SendAll(panel_, frames);
    EXPECT_EQ(codes[2], 11);
    EXPECT_EQ(codes.back(), 4);
}

TEST_F(TVQSimPanelTest, SystemAttributesReadBackAtTheSameOffsets) {
    // LED modes (0, 1, 2, 0, 1) pack to 0x025B; with the beeper 0x825B.
    const Bytes attributes{0,    0x00, 0x02, 0x00, 0x01, 0xFF, 0xFF, 0x82, 0x5B, 0xFF, 0xFF,
                           0x00, 0x00, 0x30, 0x39, 0x00, 0x03, 0x00, 0x04, 0xFF, 0xFF, 0xFF,
                           0xFF, 0,    1,    2,    0,    1,    0x00, 0x06, 0x03};
    ASSERT_EQ(attributes.size(), 31u);
    EXPECT_EQ(ResultOf(Ask(panel_, Command(185, attributes))), 0);
    // System attributes come back without a prefix, so attribute byte n is frame byte 5 + n: byte
    // 7, where 0x825B begins, is found at 12.
    const Bytes reply = Ask(panel_, Command(184));
    ASSERT_EQ(reply.size(), 38u);
    EXPECT_EQ(reply[4], 184);
    EXPECT_EQ(PayloadOf(reply), attributes);
    EXPECT_EQ(reply[12] << 8 | reply[13], 0x825B);
    EXPECT_EQ(reply[33] << 8 | reply[34], 6);
}

// PLC attribute data (length counting itself, then the data) in the panel's encodings.
Bytes TrailingCheck(const Bytes& data) {
    Bytes wire = data;
    // The length in data counts its own 2 bytes, and on the wire it also counts the check, so 10
    // becomes 12. The check covers this raised length and the data, and here goes high byte first.
    const int length = (data[0] | data[1] << 8) + 2;
    wire[0] = static_cast<std::uint8_t>(length);
    wire[1] = static_cast<std::uint8_t>(length >> 8);
    const std::uint16_t crc = TVQSimFrame::Crc16(wire.data(), wire.size());
    wire.push_back(static_cast<std::uint8_t>(crc >> 8));
    wire.push_back(static_cast<std::uint8_t>(crc));
    return wire;
}

Bytes LeadingCheck(const Bytes& data) {
    // The check is computed over length and data as if they were adjacent, and only then placed
    // between them, low byte first.
    Bytes covered = data;
    const int length = (data[0] | data[1] << 8) + 2;
    covered[0] = static_cast<std::uint8_t>(length);
    covered[1] = static_cast<std::uint8_t>(length >> 8);
    const std::uint16_t crc = TVQSimFrame::Crc16(covered.data(), covered.size());
    Bytes wire{covered[0], covered[1], static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)};
    wire.insert(wire.end(), data.begin() + 2, data.end());
    return wire;
}

// The attribute data the program rebuilds from the reply.
Bytes RebuiltAttributes(const Bytes& reply, bool multiPanel) {
    // v counts length, check and data, so v - 4 data bytes are copied: 12 gives 8. They start at
    // byte 7, or at 9 behind a multiplexer, where the check comes first.
    const int v = reply[5] | reply[6] << 8;
    Bytes data{static_cast<std::uint8_t>(v - 2), static_cast<std::uint8_t>((v - 2) >> 8)};
    const std::size_t from = multiPanel ? 9 : 7;
    data.insert(data.end(), reply.begin() + static_cast<long>(from),
                reply.begin() + static_cast<long>(from) + v - 4);
    return data;
}

TEST(TVQSimPlcAttributeTest, AttributeDataReadsBackAsTheProgramRebuildsIt) {
    const Bytes data{0x0A, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};  // length field 10: 8 data bytes
    for (const bool behindMux : {false, true}) {
        SCOPED_TRACE(behindMux ? "behind a multiplexer" : "direct");
        TVQSimPanel panel(TVQSimPanelConfig{}, "panel", behindMux);
        const Bytes wire = behindMux ? LeadingCheck(data) : TrailingCheck(data);
        // Both encodings have the same size and length field, so this one differs only in the
        // place and byte order of the check, which gives 1.
        const Bytes other = behindMux ? TrailingCheck(data) : LeadingCheck(data);
        EXPECT_EQ(ResultOf(Ask(panel, Command(188, other))), 1)
            << "the other encoding's check does not match";
        EXPECT_TRUE(panel.Memory().plcAttributes.empty());
        EXPECT_EQ(ResultOf(Ask(panel, Command(188, wire))), 0);
        const Bytes reply = Ask(panel, Command(187));
        ASSERT_EQ(reply[4], 187);
        EXPECT_EQ(reply[5] | reply[6] << 8, 12);
        EXPECT_EQ(RebuiltAttributes(reply, behindMux), data);

        EXPECT_EQ(ResultOf(Ask(panel, Command(11))), 0);
        // Cleared attributes still give a well-formed reply with a length of 4, which rebuilds to
        // a length of 2 and no data.
        EXPECT_EQ(RebuiltAttributes(Ask(panel, Command(187)), behindMux), (Bytes{0x02, 0x00}));
    }
}

TEST(TVQSimPlcAttributeTest, LengthThatDisagreesWithThePayloadIsRefused) {
    TVQSimPanel panel(TVQSimPanelConfig{}, "panel", false);
    Bytes wire = TrailingCheck({0x0A, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    // The altered length also spoils the check, so getting 8 and not 1 means that the length is
    // compared first.
    wire[0] = 13;
    EXPECT_EQ(ResultOf(Ask(panel, Command(188, wire))), 8);
    EXPECT_EQ(ResultOf(Ask(panel, Command(188, {4, 0, 0}))), 8);
}

TEST_F(TVQSimPanelTest, DriverImageDecidesTheDriverTheStatusReports) {
    TVQSimPanelConfig config;
    config.driver = {9, 9, 'Z'};
    TVQSimPanel panel(config, "panel", false);
    auto status = [&panel] { return PayloadOf(Ask(panel, Command(18))); };
    EXPECT_EQ(status()[7], 9) << "the driver it holds at start";

    Bytes marked = TVQSimImageHeader::DriverMark({3, 1, 'B'});
    marked.resize(120, 0x11);
    const auto codes = test::SendAll(panel, test::BlockTransfer(186, marked));
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(panel.Memory().driverImage, marked);
    Bytes p = status();
    EXPECT_EQ(Bytes(p.begin() + 7, p.begin() + 10), (Bytes{3, 1, 'B'}));

    EXPECT_EQ(ResultOf(Ask(panel, Command(11))), 0);
    p = status();
    EXPECT_EQ(Bytes(p.begin() + 7, p.begin() + 9), (Bytes{0, 0})) << "clearing removes the driver";

    // After the clear the driver read as 0, 0. An image without a mark names no driver of its own,
    // so the configured 9 comes back.
    test::SendAll(panel, test::BlockTransfer(186, Bytes(60, 0x22)));
    EXPECT_EQ(status()[7], 9) << "an unmarked image is the configured driver";
}

TEST_F(TVQSimPanelTest, ClearMemoryEmptiesEverythingThatWasWritten) {
    Ask(panel_, Command(181, StandardRecord(1, test::Text("A"))));
    test::SendAll(panel_, test::BlockTransfer(183, TagTable(3, 4)));
    Ask(panel_, Command(185, Bytes(31, 0)));
    Ask(panel_, Command(188, TrailingCheck({0x04, 0x00, 1, 2})));
    EXPECT_EQ(ResultOf(Ask(panel_, Command(11))), 0);

    ReadSlot(panel_, 0, 1);
    EXPECT_EQ(ReadSlot(panel_, 1)[9], 0xFF);
    // Emptied memory is still readable: the table comes back as count 0 and address length 0, the
    // system attributes as 31 bytes of 0xFF.
    EXPECT_EQ(ReadBlocks(panel_, 182), (Bytes{0, 0, 0}));
    EXPECT_EQ(PayloadOf(Ask(panel_, Command(184))), Bytes(31, 0xFF));
    EXPECT_EQ(panel_.Memory(), TVQSimMemory{});
}

class TVQSimPanelFirmwareTest : public ::testing::Test {
protected:
    // The poll count has to be set before the panel is built from config_, so panel_ is created in
    // the constructor body and not by a member initializer.
    TVQSimPanelFirmwareTest() {
        config_.restartSilentPolls = 2;
        panel_ = std::make_unique<TVQSimPanel>(config_, "panel", false);
    }
    // An ASSERT that fails here ends only this helper, and the calling test runs on. Two polls get
    // no answer, as configured, and the third is answered by the loader.
    void RestartIntoLoader() {
        ASSERT_EQ(ResultOf(Ask(*panel_, Command(190))), 0);
        ASSERT_TRUE(panel_->InLoader());
        EXPECT_TRUE(Ask(*panel_, Command(18)).empty());
        EXPECT_TRUE(Ask(*panel_, Command(18)).empty());
        ASSERT_EQ(Ask(*panel_, Command(18)).size(), 18u) << "answers after the silent polls";
    }
    TVQSimPanelConfig config_;
    std::unique_ptr<TVQSimPanel> panel_;
};

TEST_F(TVQSimPanelFirmwareTest, RestartDownloadAndRestartKeepTheImageAndDropTheProject) {
    ASSERT_EQ(ResultOf(Ask(*panel_, Command(181, StandardRecord(1, test::Text("A"))))), 0);
    RestartIntoLoader();
    EXPECT_EQ(ResultOf(Ask(*panel_, Command(181, StandardRecord(1, test::Text("A"))))), 3)
        << "the loader takes no project";

    Bytes image = TVQSimImageHeader::FirmwareMark({1, 'C', 4});
    image.resize(125, 0x5A);
    const auto frames = test::BlockTransfer(189, image);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames.back()[5], 3);
    EXPECT_EQ(frames.back()[7], 25);
    EXPECT_EQ(test::SendAll(*panel_, frames), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(ResultOf(Ask(*panel_, Command(190))), 0);
    EXPECT_FALSE(panel_->InLoader());

    EXPECT_EQ(panel_->Firmware().Image(), image);
    EXPECT_TRUE(panel_->Memory().messages.empty()) << "the user program is lost by the upgrade";
    // The revision now comes from the mark in the image, C and 4, no longer from the
    // configuration.
    const Bytes p = PayloadOf(Ask(*panel_, Command(18)));
    EXPECT_EQ(p[4], 'C');
    EXPECT_EQ(p[5], 4);
}

TEST_F(TVQSimPanelFirmwareTest, FirmwareForAnotherModelIsRefusedWithCode9) {
    RestartIntoLoader();
    Bytes image = TVQSimImageHeader::FirmwareMark({4, 'B', 5});
    image.resize(80, 0);
    // The start is accepted because it carries no data. The mark arrives with the first block of
    // 50, which is refused, and the remaining 30 bytes find no open transfer.
    const auto codes = test::SendAll(*panel_, test::BlockTransfer(189, image));
    EXPECT_EQ(codes, (std::vector<int>{0, 9, 4}));
    // Without a complete firmware a restart comes back into the loader.
    EXPECT_EQ(ResultOf(Ask(*panel_, Command(190))), 0);
    EXPECT_TRUE(panel_->InLoader());
    EXPECT_TRUE(panel_->Firmware().Image().empty());
}

}  // namespace
}  // namespace vq
