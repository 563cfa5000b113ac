// Playing back a byte trace: its exchanges as the program's trace writes them, the n-th
// time a command comes answered with what followed its n-th time, nothing for a command
// the trace does not hold, masked bytes, and --replay on the simulator's command line.
#include "TVQSimReplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "TVQSimFrame.h"
#include "TVQSimOptions.h"
#include "TVQSimReplayScript.h"
#include "TraceText.h"

namespace vq {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;
using testing::Not;

const Bytes kStatus = {0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65};
const Bytes kClear = {0xAA, 0x06, 0x10, 0x01, 0x0B, 0xA0, 0xE6};

using test::Hex;

std::shared_ptr<TVQSimReplayScript> Script(const std::string& text) {
    auto script = std::make_shared<TVQSimReplayScript>();
    std::string error;
    EXPECT_TRUE(script->Parse(text, error)) << error;
    return script;
}

TEST(TVQSimReplayTest, TheNthTimeACommandComesItGetsWhatFollowedItsNthTime) {
    const Bytes firstAck = TVQSimFrame::Ack(0x0B, 0);
    const Bytes secondAck = TVQSimFrame::Ack(0x0B, 6);
    const Bytes status = TVQSimFrame::Reply(18, {'3', 1, 0, 0, 'B', 3, 32, 0, 0, '0', 0});
    // A status lost once and asked again, noise before a reply, a note, two clears.
    const std::string trace = "-- Program version: 2.2.0\n-- Status ID\nI said:\n" + Hex(kStatus) +
                              "\nPanel said:\nI said:\n" + Hex(kStatus) + "\nPanel said:\n55 55 " +
                              Hex(status) + "\n-- Clear Memory\nI said:\n" + Hex(kClear) + "\nPanel said:\n" +
                              Hex(firstAck) + "\nI said:\n" + Hex(kClear) + "\nPanel said:\n" +
                              Hex(secondAck) + "\n";
    TVQSimReplay device(Script(trace));

    const TVQSimAnswer lost = device.Handle(kStatus);
    EXPECT_TRUE(lost.silent);
    EXPECT_EQ(lost.log, "StatusId #1 -> as at line 3 of the trace, no answer");
    Bytes noisy = {0x55, 0x55};
    noisy.insert(noisy.end(), status.begin(), status.end());
    EXPECT_EQ(device.Handle(kStatus).frame, noisy);
    EXPECT_EQ(device.Handle(kClear).frame, firstAck);
    EXPECT_EQ(device.Handle(kClear).frame, secondAck);
    // The trace holds each twice: a third time gets nothing.
    const TVQSimAnswer third = device.Handle(kClear);
    EXPECT_TRUE(third.silent);
    EXPECT_THAT(third.log, HasSubstr("the trace holds it 2 times"));
    const TVQSimAnswer unknown = device.Handle(TVQSimFrame::Reply(0xBE, {}));
    EXPECT_TRUE(unknown.silent);
    EXPECT_THAT(unknown.log, HasSubstr("not in the trace"));
    // Every speed reaches it: the trace does not say which the session used.
    EXPECT_TRUE(device.Hears(9600));
    EXPECT_TRUE(device.Hears(38400));
}

TEST(TVQSimReplayTest, MaskedBytesMatchAnyInACommandAndComeBackAsZerosWithAFittingChecksum) {
    // A system attribute write whose password and checksum the trace masked.
    Bytes command = TVQSimFrame::Reply(185, {1, 2, 3, 4, 5, 6});
    command[2] = 0x10;
    command[3] = 0x01;
    std::string masked = Hex(command);
    masked.replace(3 * 7, 6, "** ** ");
    masked.replace(3 * (command.size() - 2), 6, "** ** ");
    const Bytes reply = TVQSimFrame::Reply(184, {7, 8, 0, 0, 9});
    std::string maskedReply = "55 " + Hex(reply);
    maskedReply.replace(3 * (1 + 7), 6, "** ** ");
    maskedReply.replace(3 * (1 + reply.size() - 2), 6, "** ** ");
    TVQSimReplay device(Script("I said:\n" + masked + "\nPanel said:\n" + maskedReply + "\n"));

    Bytes other = TVQSimFrame::Reply(185, {1, 2, 0x99, 0x98, 5, 6});
    other[2] = 0x10;
    other[3] = 0x01;
    const TVQSimAnswer answer = device.Handle(other);
    Bytes expected = {0x55};
    expected.insert(expected.end(), reply.begin(), reply.end());
    EXPECT_EQ(answer.frame, expected) << "zeros where the trace masked, the checksum over them";
    // A byte the trace shows must be there.
    Bytes wrong = other;
    wrong[5] = 0x77;
    EXPECT_TRUE(device.Handle(wrong).silent);
}

TEST(TVQSimReplayTest, WhatIsNoByteTraceIsRefusedWithWhere) {
    TVQSimReplayScript script;
    std::string error;
    EXPECT_FALSE(script.Parse("-- Program version: 2.2.0\nI said:\naa 06 1g\n", error));
    EXPECT_EQ(error, "3: not a line of a byte trace: \"aa 06 1g\"");
    EXPECT_FALSE(script.Parse("-- only notes\n", error));
    EXPECT_THAT(error, HasSubstr("no command in it"));
    // Garbage reaches the terminal quoted, never as the bytes it is.
    const std::pair<std::string, std::string> garbage[] = {
        {"\x1b]0;owned\x07 \x9b" + std::string("2J"), "\"\\x1b]0;owned\\x07 \\x9b2J\""},
        {"say \"hi\" \\ \x7f\xff", "\"say \\\"hi\\\" \\\\ \\x7f\\xff\""},
        {std::string(70, 'z'), "\"" + std::string(60, 'z') + "\"..."},
    };
    for (const auto& [line, quoted] : garbage) {
        EXPECT_FALSE(script.Parse("I said:\n" + line + "\n", error));
        EXPECT_EQ(error, "2: not a line of a byte trace: " + quoted);
    }
    // Windows line ends are read as any others.
    ASSERT_TRUE(script.Parse("I said:\r\n" + Hex(kClear) + "\r\nPanel said:\r\n\r\n", error)) << error;
    ASSERT_EQ(script.Exchanges().size(), 1u);
    EXPECT_TRUE(TVQSimReplayScript::Matches(script.Exchanges()[0].command, kClear));
    EXPECT_TRUE(script.Exchanges()[0].reply.empty());
}

TEST(TVQSimReplayTest, TheCommandLineTakesATraceInsteadOfADevice) {
    const std::string path = std::string(VQ_TEST_BINARY_DIR) + "/replay-options.trace";
    std::ofstream(path) << "I said:\n"
                        << Hex(kClear) << "\nPanel said:\n"
                        << Hex(TVQSimFrame::Ack(0x0B, 0)) << "\n";
    const auto parse = [](std::vector<const char*> args, TVQSimOptions& options, std::string& output) {
        args.insert(args.begin(), "vqscribon-sim");
        return TVQSimOptions::Parse(static_cast<int>(args.size()), args.data(), options, output);
    };
    TVQSimOptions options;
    std::string output;
    ASSERT_EQ(parse({"--replay", path.c_str(), "--wire-speed"}, options, output), TVQSimOptions::kContinue)
        << output;
    ASSERT_NE(options.config.replay, nullptr);
    EXPECT_EQ(options.config.replay->Exchanges().size(), 1u);
    EXPECT_TRUE(options.config.faults.wireSpeed);
    EXPECT_EQ(options.config.MakeDevice()->Handle(kClear).frame, TVQSimFrame::Ack(0x0B, 0));

    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"--replay", path.c_str(), "--model", "2"},
          {"--replay", path.c_str(), "--mux", "1=1"},
          {"--replay", path.c_str(), "--store", "x.store"},
          {"--replay", "/no/such/trace"}}) {
        SCOPED_TRACE(args.back());
        TVQSimOptions refused;
        EXPECT_EQ(parse(args, refused, output), 2);
        EXPECT_THAT(output, HasSubstr("--replay")) << output;
    }
    EXPECT_THAT(output, HasSubstr("vqscribon-sim: --replay: /no/such/trace: No such file or directory"));
    // A folder is named as one, not as a trace without commands.
    TVQSimOptions folder;
    EXPECT_EQ(parse({"--replay", VQ_TEST_BINARY_DIR}, folder, output), 2);
    EXPECT_THAT(output, HasSubstr(std::string("--replay: ") + VQ_TEST_BINARY_DIR + ": Is a directory"));
    EXPECT_THAT(output, Not(HasSubstr("no command")));
}

}  // namespace
}  // namespace vq
