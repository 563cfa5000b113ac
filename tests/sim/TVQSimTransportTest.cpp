/*
 * Drives the simulated panel through the transport it hands out, writing command frames and
 * draining replies byte by byte until a read returns a negative value. The simulator holds the
 * device state, so each test keeps it alive while transports come and go. A line speed has to be
 * set on a transport before commands get replies.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "TVQSimPanel.h"
#include "TVQSimTransport.h"
#include "TVQSimulator.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;

Bytes ReadAll(TVQTransport& transport) {
    Bytes bytes;
    // The int result keeps a data byte of 0xFF (255) apart from -1; a reply still delayed when a
    // read times out is left unread.
    for (int b = transport.ReadByte(); b >= 0; b = transport.ReadByte())
        bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

TEST(TVQSimTransportTest, ReplyBytesComeOneByOneThenNothing) {
    TVQSimulator simulator{TVQSimConfig{}};
    auto transport = simulator.MakeTransport();
    const Bytes status = Command(18);
    EXPECT_TRUE(transport->Write(status.data(), status.size()));
    EXPECT_TRUE(ReadAll(*transport).empty()) << "no line speed set yet: nothing answers";

    EXPECT_TRUE(transport->SetLine(9600));
    EXPECT_TRUE(transport->SetTimeouts({20, 10, 2500, 10, 10}));
    EXPECT_TRUE(transport->Write(status.data(), status.size()));
    const Bytes reply = ReadAll(*transport);
    // Exactly one 18-byte reply: the command written before the speed was set is not answered
    // late.
    ASSERT_EQ(reply.size(), 18u);
    EXPECT_EQ(reply[4], 18);
    EXPECT_EQ(transport->ReadByte(), -1);
    EXPECT_EQ(transport->ErrorText(), "");
}

TEST(TVQSimTransportTest, LinksOneAfterAnotherReachTheSameDevice) {
    TVQSimulator simulator{TVQSimConfig{}};
    {
        auto first = simulator.MakeTransport();
        first->SetLine(9600);
        Bytes record(43, 0x20);
        record[0] = 0;
        record[1] = 9;
        const Bytes write = Command(181, record);
        first->Write(write.data(), write.size());
        EXPECT_EQ(test::ResultOf(ReadAll(*first)), 0);
    }
    auto second = simulator.MakeTransport();
    second->SetLine(9600);
    for (const Bytes& frame : {Command(180, {0, 1}), Command(180, {9, 0})}) {
        second->Write(frame.data(), frame.size());
    }
    // Both replies wait in order, so the second starts at index 52.
    const Bytes both = ReadAll(*second);
    ASSERT_EQ(both.size(), 2 * 52u);
    // Bytes 8 and 9 of the second reply match record[1] and record[2] written over the first link.
    EXPECT_EQ(both[52 + 8], 9);
    EXPECT_EQ(both[52 + 9], 0x20);
}

TEST(TVQSimTransportTest, DelayedReplyIsStillUnderWayForAShortReadTimeout) {
    TVQSimConfig config;
    config.faults.delayMs = 400;
    TVQSimulator simulator{config};
    auto transport = simulator.MakeTransport();
    transport->SetLine(9600);
    transport->SetTimeouts({5, 0, 5, 0, 0});
    const Bytes status = Command(18);
    transport->Write(status.data(), status.size());
    EXPECT_EQ(transport->ReadByte(), -1);
    transport->SetTimeouts({20, 10, 5000, 10, 10});
    EXPECT_EQ(transport->ReadByte(), 0xAA) << "the late reply arrives for a later read";
    // With real time on, a read with nothing to come waits out its time-out.
    transport->SetTimeouts({5, 0, 5, 0, 0});
    // 0xAA is already consumed, leaving 17 of the 18 bytes.
    EXPECT_EQ(ReadAll(*transport).size(), 17u);
}

}  // namespace
}  // namespace vq
