// The program's link talking to the simulator in-process: what each injected fault does
// to what the link receives.
#include <gtest/gtest.h>

#include <memory>

#include "BaudRate.h"
#include "TVQSimMultiplexer.h"
#include "TVQSimulator.h"
#include "link/TVQErrorResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQXComm.h"

namespace vq {
namespace {

using test::BaudRate;

struct Outcome {
    std::unique_ptr<TVQXResp> reply;
    std::size_t commandsSeen = 0;  // how often the device got the command (2 = the link resent it)
};

// Clears the recorded exchanges first, so commandsSeen counts this one request and its resend, not
// earlier traffic. The count relies on KeepExchanges(true), which Simulator() sets.
Outcome AskStatus(TVQSimulator& simulator, TVQXComm& link) {
    simulator.Line()->ClearExchanges();
    TVQStatusIdCmd status;
    Outcome outcome;
    outcome.reply = link.Transact(status);
    outcome.commandsSeen = simulator.Line()->Exchanges().size();
    return outcome;
}

// Null for any other reply class. The pointer borrows from the Outcome, so the Outcome has to
// outlive it.
const TVQStatusIdResp* AsStatus(const Outcome& o) {
    return dynamic_cast<const TVQStatusIdResp*>(o.reply.get());
}

// Gives 0 when the reply is not an error, so an expectation on a specific link error also fails if
// a normal reply came back.
int LinkError(const Outcome& o) {
    const auto* error = dynamic_cast<const TVQErrorResp*>(o.reply.get());
    return error ? error->Number() : 0;
}

// The braced fault lists in the tests are positional: stray bytes, bad checksum on every n-th
// reply, drop of every n-th reply, delay in ms, wire speed. Zero or false leaves that fault off.
std::unique_ptr<TVQSimulator> Simulator(const TVQSimFaults& faults, TVQSimPanelConfig panel = {}) {
    TVQSimConfig config;
    config.faults = faults;
    config.panel = panel;
    auto simulator = std::make_unique<TVQSimulator>(config);
    simulator->Line()->KeepExchanges(true);
    return simulator;
}

TEST(TVQSimLinkFaultTest, StrayBytesUpToTheAllowanceAreSkippedOneMoreFailsTheReply) {
    BaudRate baud(9600);
    // The two ends of the accepted range. One command seen means the bytes were skipped within the
    // first try, without a resend.
    for (const int noise : {1, 100}) {
        auto simulator = Simulator({noise, 0, 0, 0, false});
        TVQXComm link(simulator->MakeTransport());
        const Outcome o = AskStatus(*simulator, link);
        ASSERT_NE(AsStatus(o), nullptr) << noise;
        EXPECT_EQ(o.commandsSeen, 1u);
    }
    // One byte beyond the allowance. SendFrame and ReceiveFrame are called directly because
    // Transact would resend and hide what a single receive does.
    auto simulator = Simulator({101, 0, 0, 0, false});
    TVQXComm link(simulator->MakeTransport());
    TVQStatusIdCmd status;
    ASSERT_TRUE(link.SendFrame(status.BuildFrame()));
    EXPECT_TRUE(link.ReceiveFrame().empty());
    EXPECT_EQ(link.LastLinkError(), TVQErrorResp::kTimeout);
    // The rest of that reply is still on the line: the next receive finds it.
    EXPECT_EQ(link.ReceiveFrame().size(), 18u);
}

TEST(TVQSimLinkFaultTest, CorruptedChecksumIsResentOnceAndFailsWhenEveryReplyIsBad) {
    BaudRate baud(9600);
    auto everySecond = Simulator({0, 2, 0, 0, false});
    TVQXComm link(everySecond->MakeTransport());
    // Uses up reply 1, which is good, so that the next request starts on the bad reply 2.
    EXPECT_EQ(AskStatus(*everySecond, link).commandsSeen, 1u);
    const Outcome resent = AskStatus(*everySecond, link);
    EXPECT_NE(AsStatus(resent), nullptr);
    EXPECT_EQ(resent.commandsSeen, 2u) << "reply 2 was bad, reply 3 good";

    // With every reply bad, the resend fails as well. Two commands seen shows that the link gives
    // up after one resend.
    auto every = Simulator({0, 1, 0, 0, false});
    TVQXComm failing(every->MakeTransport());
    const Outcome o = AskStatus(*every, failing);
    EXPECT_EQ(LinkError(o), TVQErrorResp::kChecksum);
    EXPECT_EQ(o.commandsSeen, 2u);
    EXPECT_EQ(failing.LastLinkError(), 1);
}

TEST(TVQSimLinkFaultTest, DroppedReplyIsResentOnceAndTimesOutWhenEveryReplyIsLost) {
    BaudRate baud(9600);
    auto everySecond = Simulator({0, 0, 2, 0, false});
    TVQXComm link(everySecond->MakeTransport());
    // The outcome is ignored: this request only consumes reply 1, so the next one meets the
    // dropped reply 2.
    AskStatus(*everySecond, link);
    const Outcome resent = AskStatus(*everySecond, link);
    EXPECT_NE(AsStatus(resent), nullptr);
    EXPECT_EQ(resent.commandsSeen, 2u);

    auto every = Simulator({0, 0, 1, 0, false});
    TVQXComm failing(every->MakeTransport());
    const Outcome o = AskStatus(*every, failing);
    EXPECT_EQ(LinkError(o), TVQErrorResp::kTimeout);
    EXPECT_EQ(o.commandsSeen, 2u);
}

TEST(TVQSimLinkFaultTest, ReplyLaterThanTheTimeOutAnswersTheResendOrIsLostForBoth) {
    BaudRate baud(9600);
    // With two waits of 510 ms the link listens for about 1020 ms in all. A reply due at 800 ms
    // misses the first wait but falls into the second, so it is taken as the answer to the resend.
    // One due at 1500 ms comes after both waits.
    struct Case {
        int delayMs;
        bool answered;
    } cases[] = {{800, true}, {1500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delayMs);
        auto simulator = Simulator({0, 0, 0, c.delayMs, false});
        TVQXComm link(simulator->MakeTransport());
        // Each try waits 510 ms for the first byte.
        ASSERT_TRUE(link.SetReadTimeout(500));
        const Outcome o = AskStatus(*simulator, link);
        // Both cases time out on the first try, so the resend happens whether or not an answer
        // follows.
        EXPECT_EQ(o.commandsSeen, 2u);
        EXPECT_EQ(AsStatus(o) != nullptr, c.answered);
        if (!c.answered) {
            EXPECT_EQ(LinkError(o), TVQErrorResp::kTimeout);
        }
    }
}

TEST(TVQSimLinkFaultTest, WireSpeedStillDeliversTheWholeReply) {
    BaudRate baud(9600);
    auto simulator = Simulator({0, 0, 0, 0, true});
    TVQXComm link(simulator->MakeTransport());
    // Three requests in a row, each answered on its first try, show that a slowly arriving reply
    // neither triggers a resend nor leaves bytes behind for the next request.
    for (int i = 0; i < 3; ++i) {
        const Outcome o = AskStatus(*simulator, link);
        ASSERT_NE(AsStatus(o), nullptr);
        EXPECT_EQ(o.commandsSeen, 1u);
    }
}

TEST(TVQSimLinkFaultTest, WrongModelAndOldFirmwareShowInTheDecodedStatus) {
    BaudRate baud(9600);
    TVQSimPanelConfig unknown;
    // The reply is still a well-formed status; just its model code decodes to 0.
    unknown.wrongModel = true;
    auto a = Simulator({}, unknown);
    TVQXComm linkA(a->MakeTransport());
    const Outcome o = AskStatus(*a, linkA);
    ASSERT_NE(AsStatus(o), nullptr);
    EXPECT_EQ(AsStatus(o)->ModelCode(), 0);

    TVQSimPanelConfig old;
    old.model = 4;
    // Letter and number travel as separate settings and are joined by the decoder: 'A' and 1 read
    // back as "A.1".
    old.revisionLetter = 'A';
    old.revisionNumber = 1;
    auto b = Simulator({}, old);
    TVQXComm linkB(b->MakeTransport());
    const Outcome ob = AskStatus(*b, linkB);
    ASSERT_NE(AsStatus(ob), nullptr);
    EXPECT_EQ(AsStatus(ob)->ModelCode(), 4);
    EXPECT_EQ(AsStatus(ob)->RevisionText(), "A.1");
}

TEST(TVQSimLinkFaultTest, EachDeviceAnswersTheLinkOnlyAtItsOwnSpeed) {
    auto panel = Simulator({});
    // Built by hand because Simulator() has no parameter for the multiplexer, so exchange
    // recording has to be switched on here too.
    TVQSimConfig muxConfig;
    muxConfig.multiplexer = true;
    auto mux = std::make_unique<TVQSimulator>(muxConfig);
    mux->Line()->KeepExchanges(true);
    {
        // The inner block ends the 38400 setting and its two links before the 9600 half begins.
        BaudRate baud(38400);
        TVQXComm toPanel(panel->MakeTransport());
        EXPECT_EQ(LinkError(AskStatus(*panel, toPanel)), TVQErrorResp::kTimeout);
        TVQXComm toMux(mux->MakeTransport());
        const Outcome o = AskStatus(*mux, toMux);
        // The multiplexer answers the same status command with its own reply class, hence a cast
        // here instead of AsStatus().
        const auto* status = dynamic_cast<const TVQMuxStatusIdResp*>(o.reply.get());
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->ModelCode(), 6);
        EXPECT_EQ(status->MemoryText(), "32768 Bytes");
    }
    BaudRate baud(9600);
    TVQXComm toMux(mux->MakeTransport());
    EXPECT_EQ(LinkError(AskStatus(*mux, toMux)), TVQErrorResp::kTimeout);
    TVQXComm toPanel(panel->MakeTransport());
    EXPECT_NE(AsStatus(AskStatus(*panel, toPanel)), nullptr);
}

}  // namespace
}  // namespace vq
