/*
 * Sends command frames to a simulated multiplexer with two panels behind it and checks the replies
 * and the memory they leave. One selected port decides which device answers: 0 is the multiplexer
 * itself, 1 to 5 are its panel ports. The port command reaches the multiplexer even while a panel
 * or an empty port is selected, so tests switch first and ask afterwards. Longer data travels as
 * numbered blocks, which the helpers build and collect again.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "TVQSimImageHeader.h"
#include "TVQSimMultiplexer.h"

namespace vq {
namespace {

using test::Ask;
using test::Bytes;
using test::Command;
using test::PayloadOf;
using test::ResultOf;

// Ports count from 1 in commands but from 0 in the config array, so index 1 is port 2. Ports 1, 3
// and 4 stay empty, and googletest builds a new multiplexer for each test.
class TVQSimMultiplexerTest : public ::testing::Test {
protected:
    static TVQSimMuxConfig Config() {
        TVQSimMuxConfig config;
        config.driver = {3, 1, 'A'};
        TVQSimPanelConfig m2;
        m2.model = 4;
        TVQSimPanelConfig m1;
        m1.model = 1;
        config.ports[1] = m2;  // port 2
        config.ports[4] = m1;  // port 5
        return config;
    }
    Bytes Switch(std::uint8_t port) { return Ask(mux_, Command(193, {port})); }
    TVQSimMultiplexer mux_{Config()};
};

TEST_F(TVQSimMultiplexerTest, StatusHasLength24AndTheMultiplexerFields) {
    const Bytes reply = Ask(mux_, Command(18));
    // The length byte is one less than the frame size, 24 for 25 bytes. A panel's status has 18
    // bytes, so the length alone tells the two apart.
    ASSERT_EQ(reply.size(), 25u);
    EXPECT_EQ(reply[1], 24);
    EXPECT_EQ(reply[4], 18);
    EXPECT_EQ(reply[5], '4');
    EXPECT_EQ(reply[8], 'B');
    EXPECT_EQ(reply[9], 3);
    EXPECT_EQ(Bytes(reply.begin() + 14, reply.begin() + 18), (Bytes{0x00, 0x80, 0x00, 0x00}));  // 32768 bytes
    EXPECT_EQ(reply[18], 3);
    EXPECT_EQ(reply[19], 1);
    EXPECT_EQ(reply[20], 'A');
    PayloadOf(reply);

    mux_.Config().wrongModel = true;
    EXPECT_EQ(Ask(mux_, Command(18))[5], '9');
}

TEST_F(TVQSimMultiplexerTest, SwitchingThePortReachesThePanelOrSilenceOnAnEmptyPort) {
    // The steps share one multiplexer and run in order, so each switch is sent while the previous
    // port is still selected, even the empty port 3.
    struct Step {
        std::uint8_t port;
        std::size_t statusSize;  // 0 = no answer
        int answeringPort;
    } steps[] = {{2, 18, 2}, {3, 0, 3}, {5, 18, 5}, {0, 25, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(int{step.port});
        EXPECT_EQ(ResultOf(Switch(step.port)), 0) << "the multiplexer acknowledges every port it has";
        const TVQSimAnswer answer = mux_.Handle(Command(18));
        EXPECT_EQ(answer.port, step.answeringPort);
        EXPECT_EQ(answer.silent ? 0u : answer.frame.size(), step.statusSize);
    }
    EXPECT_EQ(ResultOf(Switch(6)), 24);
    EXPECT_EQ(mux_.Port(), 0);

    Switch(2);
    const Bytes status = PayloadOf(Ask(mux_, Command(18)));
    EXPECT_EQ(status[0], '3');
    EXPECT_EQ(status[1], 1) << "the VQ-M2 on port 2";
}

TEST_F(TVQSimMultiplexerTest, EachDeviceKeepsItsOwnMemory) {
    const Bytes table{0, 1, 5, 0, 5, 2, 1, 2, 3, 4, 5};
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(183, table)), (std::vector<int>{0, 0}));
    Switch(2);
    const Bytes panelTable{0, 1, 2, 0, 5, 2, 0x00, 0x00};  // position 0 in the multiplexer's table
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(183, panelTable)), (std::vector<int>{0, 0}));
    // The clear goes to the selected port only, so the multiplexer's table must outlive it until
    // port 0 is selected and cleared in turn.
    EXPECT_EQ(ResultOf(Ask(mux_, Command(11))), 0);
    EXPECT_TRUE(mux_.Panel(2)->Memory().tagTable.empty()) << "clear memory on port 2 clears that panel";
    EXPECT_EQ(mux_.Memory().tagTable, table);
    Switch(0);
    EXPECT_EQ(ResultOf(Ask(mux_, Command(11))), 0);
    EXPECT_TRUE(mux_.Memory().tagTable.empty());
    EXPECT_EQ(ResultOf(Ask(mux_, Command(181, Bytes(43, 0)))), 3) << "the multiplexer holds no messages";
}

// Entries take 8 bytes after a 3-byte header, so 1500 tags make 12003 bytes. Each entry holds its
// index, high byte first, so a lost or swapped block shows up when the tables are compared.
Bytes MuxTagTable(std::size_t count) {
    Bytes table{static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count), 5};
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes entry{0,  5, 2, 1, 2, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i),
                          255};
        table.insert(table.end(), entry.begin(), entry.end());
    }
    return table;
}

TEST_F(TVQSimMultiplexerTest, TagTableHoldsUpTo1500Tags) {
    const Bytes full = MuxTagTable(1500);
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(183, full)).back(), 0);
    EXPECT_EQ(mux_.Memory().tagTable, full);
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(183, MuxTagTable(1501))).back(), 6);
    EXPECT_EQ(mux_.Memory().tagTable, full);
}

// Attribute data in the multiplexer's encoding: length + 2, data, check low byte first.
Bytes MuxAttributes(std::size_t dataBytes) {
    // The length counts its own two bytes, the data and the two check bytes: 14 data bytes give
    // 18, or 0x0012.
    const std::size_t length = dataBytes + 4;
    Bytes block{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    for (std::size_t i = 0; i < dataBytes; ++i) block.push_back(static_cast<std::uint8_t>(0xA0 + i));
    const std::uint16_t crc = TVQSimFrame::Crc16(block.data(), block.size());
    block.push_back(static_cast<std::uint8_t>(crc));
    block.push_back(static_cast<std::uint8_t>(crc >> 8));
    return block;
}

// What the program collects from the attribute read: the length less 2, then the data.
Bytes CollectAttributes(TVQSimDevice& device) {
    Bytes collected;
    // The bound ends the loop even if no reply carries the last flag.
    for (int block = 0; block < 50; ++block) {
        const Bytes reply = Ask(
            device, Command(42, {static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block == 0)}));
        if (reply.size() < 9 || reply[4] != 42) {
            ADD_FAILURE() << "no attribute block " << block;
            return collected;
        }
        const bool last = (reply[6] & 0x02) != 0;
        // The count in the last block includes the two check bytes, which are dropped here. A
        // 51-byte record cut as 50 and 1 would split the check and make n -1, so the device has to
        // cut earlier.
        const int n = reply[7] - (last ? 2 : 0);
        EXPECT_GE(n, 0) << "the last block must carry the whole check";
        if (block == 0) {
            const int length = (reply[8] | reply[9] << 8) - 2;
            collected = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
            // The first block starts with the length field, so its data begins at byte 10, while
            // later blocks have data from byte 8. For 18 bytes in one block n is 16 and bytes 10
            // to 23 are copied.
            collected.insert(collected.end(), reply.begin() + 10, reply.begin() + 8 + n);
        } else {
            collected.insert(collected.end(), reply.begin() + 8, reply.begin() + 8 + n);
        }
        if (last) return collected;
    }
    return collected;
}

TEST_F(TVQSimMultiplexerTest, AttributeBlocksReadBackAsTheProgramCollectsThem) {
    struct Case {
        std::size_t dataBytes;
    } cases[] = {{14}, {47}, {96}, {46}};  // 18 bytes (the 0x0012 example), 51 (one byte over), 100, 50
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        const Bytes block = MuxAttributes(c.dataBytes);
        EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(41, block)).back(), 0);
        const Bytes collected = CollectAttributes(mux_);
        ASSERT_GE(collected.size(), 2u);
        EXPECT_EQ(collected[0] | collected[1] << 8, static_cast<int>(c.dataBytes + 2));
        EXPECT_EQ(Bytes(collected.begin() + 2, collected.end()), Bytes(block.begin() + 2, block.end() - 2));
    }
    const Bytes example = MuxAttributes(14);
    test::SendAll(mux_, test::BlockTransfer(41, example));
    EXPECT_EQ(CollectAttributes(mux_)[0], 0x10) << "length 0x0012 gives a block starting 10 00";

    Bytes bad = MuxAttributes(10);
    // Only a check bit changes, so the length still fits and the refusal with 1 comes from the
    // check alone.
    bad.back() ^= 1;
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(41, bad)).back(), 1);
    EXPECT_EQ(mux_.Memory().muxPlcAttributes, example);
}

TEST_F(TVQSimMultiplexerTest, FirmwareGoesThroughTheBootLoaderAndIsKept) {
    Bytes image = TVQSimImageHeader::FirmwareMark({6, 'D', 1});
    // 101 bytes is odd and gets refused; one 0xFF more makes 102, sent as 50, 50 and 2.
    image.resize(101, 0x3C);
    Bytes padded = image;
    padded.push_back(0xFF);

    EXPECT_EQ(ResultOf(Ask(mux_, Command(189, {0, 1, 0}))), 3) << "not outside the boot loader";
    EXPECT_EQ(ResultOf(Ask(mux_, Command(62))), 0);
    EXPECT_TRUE(mux_.InBoot());
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(189, image, true)).back(), 11) << "odd length";
    EXPECT_EQ(ResultOf(Ask(mux_, Command(63))), 11) << "no complete firmware to run";

    // There is no separate start frame here: block 0 already carries 50 bytes, and the last block
    // is number 2.
    const auto frames = test::BlockTransfer(189, padded, true);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0][7], 50);
    EXPECT_EQ(frames[2][5], 2);
    EXPECT_EQ(frames[2][7], 2);
    EXPECT_EQ(test::SendAll(mux_, frames), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ResultOf(Ask(mux_, Command(63))), 0);
    EXPECT_FALSE(mux_.InBoot());
    EXPECT_EQ(mux_.Firmware().Image(), padded);
    const Bytes status = Ask(mux_, Command(18));
    EXPECT_EQ(status[8], 'D');
    EXPECT_EQ(status[9], 1);

    Bytes forPanel = TVQSimImageHeader::FirmwareMark({1, 'B', 3});
    // An even size rules out the odd-length refusal, so the 9 on the first block comes from the
    // mark.
    forPanel.resize(60, 0);
    Ask(mux_, Command(62));
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(189, forPanel, true)).front(), 9);
}

TEST_F(TVQSimMultiplexerTest, PanelFirmwareThroughThePortRestartsThatPanel) {
    Switch(5);
    EXPECT_EQ(ResultOf(Ask(mux_, Command(190))), 0);
    EXPECT_TRUE(mux_.Panel(5)->InLoader());
    // The panel on port 5 keeps the default poll count, so three polls stay unanswered before the
    // loader replies.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mux_.Handle(Command(18)).silent);
    EXPECT_EQ(Ask(mux_, Command(18)).size(), 18u);
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(189, Bytes(70, 0x12))), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ResultOf(Ask(mux_, Command(190))), 0);
    EXPECT_FALSE(mux_.Panel(5)->InLoader());
    EXPECT_EQ(ResultOf(Switch(0)), 0);
    EXPECT_EQ(mux_.Panel(5)->Firmware().Image(), Bytes(70, 0x12));
}

TEST_F(TVQSimMultiplexerTest, DriverImageIsTheMultiplexersOwn) {
    Bytes image = TVQSimImageHeader::DriverMark({7, 2, 'C'});
    image.resize(130, 0);
    // No port has been switched, so the image stays in the multiplexer, and its mark replaces the
    // configured driver 3, 1, A in the status.
    EXPECT_EQ(test::SendAll(mux_, test::BlockTransfer(186, image)).back(), 0);
    EXPECT_EQ(mux_.Memory().driverImage, image);
    const Bytes status = Ask(mux_, Command(18));
    EXPECT_EQ(Bytes(status.begin() + 18, status.begin() + 21), (Bytes{7, 2, 'C'}));
    EXPECT_TRUE(mux_.Panel(2)->Memory().driverImage.empty());
}

}  // namespace
}  // namespace vq
