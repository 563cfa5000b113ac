// The link over a real pseudo-terminal: the test plays the panel on the other side.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LinkTestFrames.h"
#include "PseudoTerminal.h"
#include "TVQStatusIdCmd.h"
#include "TVQStatusIdResp.h"
#include "TVQXComm.h"
#include "TraceText.h"
#include "platform/SerialPort.h"

namespace vq {
namespace {

const std::vector<std::uint8_t> kStatusRequest = {0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65};

// A VQ-M2 with firmware B.3, 32 KB and no PLC driver.
std::vector<std::uint8_t> StatusReply() { return test::Reply(18, {'3', 1, 0, 0, 'B', 3, 32, 0, 0, '0', 0}); }

class TVQXCommPtyTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void TearDown() override { TVQXComm::SetCommBaudRate(9600); }
    test::PseudoTerminal pty;
};

TEST_P(TVQXCommPtyTest, AStatusRequestIsAnsweredOverThePseudoTerminal) {
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(GetParam());
    TVQXComm link(pty.Path());
    ASSERT_TRUE(link.IsOpen()) << link.SystemErrorText();

    termios tio{};
    tcgetattr(pty.Slave(), &tio);
    EXPECT_EQ(cfgetospeed(&tio),
              GetParam() == 9600 ? static_cast<speed_t>(B9600) : static_cast<speed_t>(B38400));

    std::vector<std::uint8_t> request;
    std::thread panel([&] {
        request = pty.Receive(kStatusRequest.size());
        // Line noise first, then the answer in two pieces.
        const auto reply = StatusReply();
        pty.Send({0x00, 0x55});
        pty.Send({reply.begin(), reply.begin() + 9});
        pty.Send({reply.begin() + 9, reply.end()});
    });
    TVQStatusIdCmd command;
    const auto response = link.Transact(command);
    panel.join();

    EXPECT_EQ(request, kStatusRequest);
    const auto* status = dynamic_cast<const TVQStatusIdResp*>(response.get());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->ModelCode(), 4);
    EXPECT_EQ(status->RevisionText(), "B.3");
}

TEST_P(TVQXCommPtyTest, ASecondLinkToTheSameDeviceCannotOpen) {
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(GetParam());
    TVQXComm first(pty.Path());
    ASSERT_TRUE(first.IsOpen());
    TVQXComm second(pty.Path());
    EXPECT_FALSE(second.IsOpen());
    // The test's own process holds it.
    EXPECT_EQ(second.ErrorText(), "Error C003: Error opening port\nThe device " + pty.Path() +
                                      " is busy: in use by process " + std::to_string(getpid()) + " (" +
                                      test::OwnProcessName() + ").");
    EXPECT_EQ(second.SystemErrorText(), pty.Path() + ": Device or resource busy");
}

INSTANTIATE_TEST_SUITE_P(BothLinkSpeeds, TVQXCommPtyTest, ::testing::Values(9600u, 38400u));

// The speed the line of a pseudo-terminal is set to.
std::uint32_t LineSpeed(const test::PseudoTerminal& pty) {
    termios tio{};
    tcgetattr(pty.Slave(), &tio);
    const speed_t speed = cfgetospeed(&tio);
    return speed == B9600 ? 9600u : speed == B38400 ? 38400u : speed == B19200 ? 19200u : 0u;
}

// Links on several ports at once each keep the speed they were given, whatever another
// link or the application-wide setting does meanwhile; a link without one follows the
// application-wide speed as before.
TEST(TVQXCommOwnSpeed, LinksOnTwoPortsKeepTheirOwnSpeeds) {
    test::PseudoTerminal panelLine;
    test::PseudoTerminal muxLine;
    test::PseudoTerminal plainLine;
    ASSERT_TRUE(panelLine.IsOpen() && muxLine.IsOpen() && plainLine.IsOpen());
    TVQXComm::SetCommBaudRate(9600);
    TVQXComm panel(panelLine.Path());
    TVQXComm mux(muxLine.Path());
    TVQXComm plain(plainLine.Path());
    ASSERT_TRUE(panel.IsOpen() && mux.IsOpen() && plain.IsOpen());
    panel.SetOwnBaudRate(9600);
    mux.SetOwnBaudRate(38400);
    ASSERT_TRUE(panel.Configure() && mux.Configure());

    TVQXComm::SetCommBaudRate(19200);
    ASSERT_TRUE(panel.Configure() && mux.Configure() && plain.Configure());
    EXPECT_EQ(LineSpeed(panelLine), 9600u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);
    EXPECT_EQ(LineSpeed(plainLine), 19200u);

    // An operation turning to the multiplexer's speed turns only its own link.
    ASSERT_TRUE(panel.ChangeBaudRate(38400));
    EXPECT_EQ(LineSpeed(panelLine), 38400u);
    EXPECT_EQ(panel.BaudRate(), 38400u);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 19200u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);

    // Without a speed of its own the turn is the application's, as the project view's is.
    ASSERT_TRUE(plain.ChangeBaudRate(9600));
    EXPECT_EQ(TVQXComm::CommBaudRate(), 9600u);
    EXPECT_EQ(LineSpeed(plainLine), 9600u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);

    mux.SetOwnBaudRate(0);
    ASSERT_TRUE(mux.Configure());
    EXPECT_EQ(LineSpeed(muxLine), 9600u);
    TVQXComm::SetCommBaudRate(9600);
}

// ---- a reply read from a real line, as it comes

using Bytes = std::vector<std::uint8_t>;

using test::Hex;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Part(const Bytes& bytes, std::size_t from, std::size_t to) {
    return {bytes.begin() + from, bytes.begin() + to};
}

struct LinePiece {
    int afterMs;
    Bytes bytes;
};

struct ReplyCase {
    const char* name;
    std::vector<LinePiece> line;
    Bytes frame;      // the frame received; empty when the receive fails
    int linkError;    // after a failure
    Bytes traced;     // every byte the receive read
    Bytes afterward;  // what the line still holds for the next receive
};

// A status reply (18 bytes) whose checksum is spoilt.
Bytes Spoilt(Bytes frame) {
    frame.back() ^= 0xFF;
    return frame;
}

std::vector<ReplyCase> ReplyCases() {
    const Bytes reply = StatusReply();
    const Bytes tooLong = {0xAA, 0x46, 0x10, 0x01, 0x12, 0x00};
    return {
        {"at_once", {{0, reply}}, reply, 0, reply, {}},
        {"in_pieces_after_stray_bytes",
         {{0, {0x00, 0x55}},
          {20, Part(reply, 0, 2)},
          {20, Part(reply, 2, 9)},
          {20, Part(reply, 9, reply.size())}},
         reply,
         0,
         Join({{0x00, 0x55}, reply}),
         {}},
        {"byte_by_byte",
         [&reply] {
             std::vector<LinePiece> line;
             for (std::uint8_t b : reply) line.push_back({2, {b}});
             return line;
         }(),
         reply,
         0,
         reply,
         {}},
        {"followed_by_the_next_frame", {{0, Join({reply, reply})}}, reply, 0, reply, reply},
        {"cut_short", {{0, Part(reply, 0, 7)}}, {}, 2, Part(reply, 0, 7), {}},
        {"cut_short_after_a_pause",
         {{0, Part(reply, 0, 4)}, {60, Part(reply, 4, 9)}},
         {},
         2,
         Part(reply, 0, 9),
         {}},
        {"bad_checksum", {{0, Spoilt(reply)}}, {}, 1, Spoilt(reply), {}},
        // Nothing is read after a length byte of 70.
        {"length_70", {{0, tooLong}}, {}, 25, Part(tooLong, 0, 2), Part(tooLong, 2, tooLong.size())},
    };
}

class LinkReceive : public ::testing::TestWithParam<ReplyCase> {
protected:
    void TearDown() override { TVQXComm::CloseCommTrace(); }
    std::string TracePath() const {
        return std::string(VQ_TEST_BINARY_DIR) + "/LinkReceive." + GetParam().name + ".trace";
    }
    test::PseudoTerminal pty;
};

TEST_P(LinkReceive, ReadsTheFrameAsItComesAndTracesEveryByteRead) {
    const ReplyCase& c = GetParam();
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(38400);
    TVQXComm link(pty.Path());
    ASSERT_TRUE(link.IsOpen()) << link.SystemErrorText();
    // 100 ms for a byte that does not come, so that the failures end soon.
    ASSERT_TRUE(link.SetReadTimeout(100));
    TVQXComm::OpenCommTrace(TracePath());
    std::thread panel([this, &c] {
        for (const LinePiece& piece : c.line) {
            std::this_thread::sleep_for(std::chrono::milliseconds(piece.afterMs));
            pty.Send(piece.bytes);
        }
    });
    const Bytes frame = test::Bytes(link.ReceiveFrame());
    panel.join();
    TVQXComm::CloseCommTrace();

    EXPECT_EQ(frame, c.frame);
    if (c.frame.empty()) {
        EXPECT_EQ(link.LastLinkError(), c.linkError);
    }
    EXPECT_EQ(test::ReadFile(TracePath()), "Panel said:\n" + Hex(c.traced));
    Bytes left;
    for (std::size_t i = 0; i < c.afterward.size(); ++i)
        left.push_back(static_cast<std::uint8_t>(link.ReadByte()));
    EXPECT_EQ(left, c.afterward);
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkReceive, ::testing::ValuesIn(ReplyCases()),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TVQXCommPortNames, ANamedPortOpensTheDeviceItIsMappedTo) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    SerialPort::SetPortMapping({{"COM3", pty.Path()}});
    TVQXComm link("COM3");
    SerialPort::SetPortMapping({});
    EXPECT_TRUE(link.IsOpen()) << link.SystemErrorText();
}

TEST(TVQXCommPortNames, AnUnsupportedLinkSpeedGivesC004) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(12345);
    TVQXComm link(pty.Path());
    TVQXComm::SetCommBaudRate(9600);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.ErrorText(), "Error C004: Error in setting communication attributes");
}

}  // namespace
}  // namespace vq
