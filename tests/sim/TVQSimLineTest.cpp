/*
 * Feeds command bytes to a simulated line with explicit arrival times and checks the bursts it
 * queues: their bytes, when the first is due and the spacing between them. Times are passed in as
 * arguments, so delays and wire speed are checked exactly and without waiting. The line keeps
 * state between calls, namely a partly received frame, fault counters, the time its last reply
 * ends and the recorded exchanges, so the order of the sends within a test matters.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "TVQSimLine.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;
using namespace std::chrono_literals;

class TVQSimLineTest : public ::testing::Test {
protected:
    // Recording is turned on here because the fault test reads Exchanges() afterwards.
    TVQSimLineTest() : line_(std::make_unique<TVQSimPanel>(TVQSimPanelConfig{}, "panel", false)) {
        line_.KeepExchanges(true);
    }
    // Calls that leave out the time all arrive at the same fixed instant, so tests about timing
    // pass their own.
    std::vector<TVQSimBurst> Send(const Bytes& frame, std::uint32_t baud = 9600,
                                  TVQSimClock::time_point at = TVQSimClock::time_point{} + 1h) {
        std::vector<TVQSimBurst> out;
        line_.Receive(frame.data(), frame.size(), baud, at, out);
        return out;
    }
    TVQSimLine line_;
};

TEST(TVQSimLineSpeedTest, EachDeviceAnswersOnlyAtItsOwnSpeed) {
    struct Case {
        bool multiplexer;
        std::uint32_t baud;
        bool answers;
    } cases[] = {{false, 9600, true}, {false, 38400, false}, {false, 0, false},
                 {true, 38400, true}, {true, 9600, false},   {true, 19200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.baud) + (c.multiplexer ? " multiplexer" : " panel"));
        std::unique_ptr<TVQSimDevice> device;
        if (c.multiplexer) {
            device = std::make_unique<TVQSimMultiplexer>(TVQSimMuxConfig{});
        } else {
            device = std::make_unique<TVQSimPanel>(TVQSimPanelConfig{}, "panel", false);
        }
        TVQSimLine line(std::move(device));
        std::vector<std::string> log;
        line.SetLog([&log](const std::string& text) { log.push_back(text); });
        const Bytes status = Command(18);
        std::vector<TVQSimBurst> out;
        line.Receive(status.data(), status.size(), c.baud, TVQSimClock::now(), out);
        EXPECT_EQ(out.size(), c.answers ? 1u : 0u);
        ASSERT_EQ(log.size(), 1u);
        // One log line is expected either way, and it must contain "ignored" exactly when no burst
        // came out.
        EXPECT_EQ(log[0].find("ignored") != std::string::npos, !c.answers) << log[0];
    }
}

// The faults count replies: every 2nd is corrupted and every 3rd dropped. Reply 6 matches both and
// must be dropped, and a dropped reply still advances the count, which is why reply 4 is corrupt.
TEST_F(TVQSimLineTest, NoiseCorruptionAndDropsChangeTheRepliesThatGoOut) {
    line_.Faults().noiseBytes = 5;
    line_.Faults().corruptEvery = 2;
    line_.Faults().dropEvery = 3;
    const Bytes clean = TVQSimFrame::Ack(11, 0);
    std::vector<std::string> seen;
    for (int i = 1; i <= 6; ++i) {
        const auto out = Send(Command(11));
        if (out.empty()) {
            seen.push_back("dropped");
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        const Bytes& bytes = out[0].bytes;
        // Noise goes in front of the reply and leaves its 9 bytes whole, so a burst has 14 bytes
        // and the reply starts at index 5.
        ASSERT_EQ(bytes.size(), clean.size() + 5);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 5), Bytes(5, TVQSimLine::kNoiseByte));
        const Bytes reply(bytes.begin() + 5, bytes.end());
        seen.push_back(reply == clean ? "good" : "corrupt");
        // Corruption may touch only the last byte, the high half of the checksum, so this holds
        // for good and corrupt replies alike.
        EXPECT_EQ(Bytes(reply.begin(), reply.end() - 1), Bytes(clean.begin(), clean.end() - 1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"good", "corrupt", "dropped", "corrupt", "good", "dropped"}));
    const auto& exchanges = line_.Exchanges();
    // Dropped replies are recorded too, which keeps the index equal to the send number minus one:
    // exchanges[2] is the third send.
    ASSERT_EQ(exchanges.size(), 6u);
    EXPECT_FALSE(exchanges[2].delivered);
    EXPECT_NE(exchanges[2].log.find("[reply dropped]"), std::string::npos);
    EXPECT_NE(exchanges[1].log.find("[checksum corrupted]"), std::string::npos);
    EXPECT_EQ(exchanges[1].reply, clean) << "the exchange keeps the reply as the device built it";
}

TEST_F(TVQSimLineTest, RepliesAreDueAtOnceUnlessDelayOrWireSpeedAsk) {
    const auto t0 = TVQSimClock::time_point{} + 1h;
    auto out = Send(Command(18), 9600, t0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].due, t0);
    EXPECT_EQ(out[0].spacing, TVQSimClock::duration::zero());

    line_.Faults().delayMs = 40;
    out = Send(Command(18), 9600, t0 + 1s);
    EXPECT_EQ(out.at(0).due, t0 + 1s + 40ms);
}

TEST_F(TVQSimLineTest, WireSpeedTakesTenBitsAByteForCommandAndReply) {
    line_.Faults().wireSpeed = true;
    const auto byte = TVQSimLine::ByteTime(9600);
    // Ten bits at 9600 baud take 1041666.67 ns, and the fraction is cut off. The expectations
    // below multiply this rounded value, so they match to the nanosecond.
    EXPECT_EQ(byte, std::chrono::nanoseconds(1041666));
    const auto t0 = TVQSimClock::time_point{} + 1h;
    auto out = Send(Command(18), 9600, t0);
    ASSERT_EQ(out.size(), 1u);
    // The 7 command bytes are in after 7 byte times; the first reply byte one later.
    EXPECT_EQ(out[0].due, t0 + 8 * byte);
    EXPECT_EQ(out[0].spacing, byte);
    const std::size_t replyBytes = out[0].bytes.size();

    // A second command sent at once: its reply follows the first one's last byte.
    out = Send(Command(18), 9600, t0);
    // The first reply starts at 8 byte times, so its last byte is due at 7 plus its length. The
    // next reply may start one byte time after that, although its command arrived at t0 as well.
    EXPECT_EQ(out.at(0).due, t0 + (7 + static_cast<long>(replyBytes)) * byte + byte);
}

// The reply's clock starts when the frame's last byte is in, not when its first one was
// read: a frame handed over in two parts is answered after the second, and one that comes
// at the line's own pace, byte by byte, is not charged its wire time twice.
TEST_F(TVQSimLineTest, AtWireSpeedTheReplyStartsWhenTheFramesLastByteIsIn) {
    line_.Faults().wireSpeed = true;
    const auto byte = TVQSimLine::ByteTime(9600);
    const Bytes status = Command(18);
    const auto t0 = TVQSimClock::time_point{} + 1h;
    std::vector<TVQSimBurst> out;
    // The first 3 bytes need about 3 ms on the wire and are long done when the other 4 arrive 50
    // ms later, so only those 4 and the first reply byte count: 5 byte times.
    line_.Receive(status.data(), 3, 9600, t0, out);
    line_.Receive(status.data() + 3, status.size() - 3, 9600, t0 + 50ms, out);
    ASSERT_EQ(out.size(), 1u);
    // Its last four bytes cross the line after they came, then the first reply byte does.
    EXPECT_EQ(out[0].due, t0 + 50ms + 5 * byte);

    out.clear();
    const auto t1 = t0 + 1s;
    // Byte i arrives just as the one before it has crossed, so no backlog builds up. The last
    // arrives at 6 byte times and is in at 7, which puts the reply at 8, the same as for a frame
    // handed over whole.
    for (std::size_t i = 0; i < status.size(); ++i) {
        line_.Receive(&status[i], 1, 9600, t1 + static_cast<long>(i) * byte, out);
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].due, t1 + 8 * byte);
}

TEST_F(TVQSimLineTest, CommandWithABadChecksumIsAnsweredWithResultCode1) {
    Bytes frame = Command(181, Bytes(43, 0));
    // Index 10 lies in the payload, so the length still fits and the opcode can still be named in
    // the acknowledge. The empty message memory shows that the command was refused and not carried
    // out.
    frame[10] ^= 0x40;
    const auto out = Send(frame);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].bytes, TVQSimFrame::Ack(181, 1));
    EXPECT_TRUE(line_.Device().Memory().messages.empty());
}

TEST_F(TVQSimLineTest, HalfAFrameIsForgottenAfterAQuietGap) {
    const Bytes status = Command(18);
    const auto t0 = TVQSimClock::time_point{} + 1h;
    std::vector<TVQSimBurst> out;
    line_.Receive(status.data(), 3, 9600, t0, out);
    // The remaining four bytes hold no 0xAA, so once the first three are forgotten they cannot
    // start a frame, and the next attempt begins cleanly.
    line_.Receive(status.data() + 3, status.size() - 3, 9600, t0 + TVQSimLine::kFrameGap + 1ms, out);
    EXPECT_TRUE(out.empty());
    line_.Receive(status.data(), 3, 9600, t0 + 2s, out);
    line_.Receive(status.data() + 3, status.size() - 3, 9600, t0 + 2s + 10ms, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(TVQSimLineMuxTest, ExchangesNameThePortThatAnswered) {
    TVQSimMuxConfig config;
    config.ports[2] = TVQSimPanelConfig{};  // port 3
    TVQSimLine line(std::make_unique<TVQSimMultiplexer>(config));
    line.KeepExchanges(true);
    std::vector<TVQSimBurst> out;
    // Command 193 selects a port and the choice holds for the commands after it. The selections
    // are recorded under port 0, even the one for port 2, which has no panel; only the command
    // sent on to that port goes unanswered.
    for (const Bytes& frame :
         {Command(193, {3}), Command(11), Command(193, {2}), Command(11), Command(193, {0})}) {
        line.Receive(frame.data(), frame.size(), 38400, TVQSimClock::now(), out);
    }
    std::vector<std::pair<int, bool>> seen;
    for (const auto& e : line.Exchanges()) seen.emplace_back(e.port, e.delivered);
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, bool>>{{0, true}, {3, true}, {0, true}, {2, false}, {0, true}}));
    EXPECT_EQ(line.Exchanges()[3].log, "port 2: ClrMem -> silent (no panel)");
}

}  // namespace
}  // namespace vq
