/*
 * Drives a TVQXComm link over a scripted transport and checks what it sends, returns, reports as
 * errors and writes to its trace. A test queues the incoming bytes first, then calls Transact,
 * ReceiveFrame or MakeResponse, and last looks at the recorded writes, the unread bytes, the error
 * numbers and the trace text. The open and trace-file tests at device level use real paths instead
 * of the script. Baud rate and trace are static to TVQXComm, so the fixture sets or clears them
 * around each test.
 */
#include "TVQXComm.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LinkTestFrames.h"
#include "ScriptedTransport.h"
#include "TVQClrMemCmd.h"
#include "TVQErrorResp.h"
#include "TVQLoadPlcCmd.h"
#include "TVQMsgResp.h"
#include "TVQMuxPlcAttrResp.h"
#include "TVQMuxStatusIdResp.h"
#include "TVQPlcAttrResp.h"
#include "TVQReadSysAttrCmd.h"
#include "TVQStatusIdCmd.h"
#include "TVQStatusIdResp.h"
#include "TVQStdResp.h"
#include "TVQSysAttrResp.h"
#include "TVQTagResp.h"
#include "TVQWriteSysAttrCmd.h"
#include "TraceText.h"
#include "model/TVQProject.h"
#include "platform/SerialOpenReason.h"
#include "platform/SerialPort.h"

namespace vq {
namespace {

using test::Reply;
using test::ScriptedTransport;

// The length byte 0x06 is the frame size without the 0xAA start byte: 7 - 1 = 6. With no payload
// this is the shortest frame, which is why smaller length bytes are refused further down.
const std::vector<std::uint8_t> kClrMemFrame = {0xAA, 0x06, 0x10, 0x01, 0x0B, 0xA0, 0xE6};

// The second payload byte comes back as ResultCode(). Two payload bytes give a length byte of 8
// and a frame of 9 bytes.
std::vector<std::uint8_t> Ack(std::uint8_t code = 0) { return Reply(0, {0x00, code}); }

using test::Hex;

class TVQXCommTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rate has to be set before the link is built, because the constructor already
        // configures the transport with it.
        TVQXComm::SetCommBaudRate(9600);
        auto t = std::make_unique<ScriptedTransport>();
        // The raw pointer is taken before the move, which leaves t null. The link owns the
        // transport from then on, so the pointer is good only while the link keeps it.
        transport = t.get();
        link = std::make_unique<TVQXComm>(std::move(t), &project);
    }
    void TearDown() override {
        // Both settings are static and outlive the link; without this a failed test would leave
        // its trace open, or its baud rate set, for the next test in the process.
        TVQXComm::CloseCommTrace();
        TVQXComm::SetCommBaudRate(9600);
    }

    // Builds the path from suite and test name, so tests running side by side do not write to the
    // same trace file.
    std::string TracePath() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(VQ_TEST_BINARY_DIR) + "/" + info->test_suite_name() + "." + info->name() +
               ".trace";
    }
    void StartTrace() { TVQXComm::OpenCommTrace(TracePath()); }
    // Closes the trace before reading it, so call it after the last exchange that should appear in
    // the text.
    std::string StopTrace() {
        TVQXComm::CloseCommTrace();
        return test::ReadFile(TracePath());
    }

    // Declared before link, so it is destroyed after it: the link holds a pointer to this project.
    TVQProject project;
    ScriptedTransport* transport = nullptr;
    std::unique_ptr<TVQXComm> link;
};

TEST_F(TVQXCommTest, ClearMemoryGoesOutAsItsSevenBytesAndTheAckComesBack) {
    transport->ScriptBytes(Ack());
    StartTrace();
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    const std::string trace = StopTrace();

    ASSERT_EQ(transport->Writes().size(), 1u);
    EXPECT_EQ(transport->Writes()[0], kClrMemFrame);
    const auto* ack = dynamic_cast<const TVQStdResp*>(reply.get());
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->ResultCode(), 0);
    // Sent and received bytes each get their own heading, and the trace ends right after the last
    // byte, with no closing line break.
    EXPECT_EQ(trace, "I said:\n" + Hex(kClrMemFrame) + "\nPanel said:\n" + Hex(Ack()));
}

TEST_F(TVQXCommTest, ConfigureAppliesTheNormalTimeoutsAndTheCommBaudRate) {
    ASSERT_TRUE(link->IsOpen());
    // One entry shows that construction configured the line exactly once.
    ASSERT_EQ(transport->Timeouts().size(), 1u);
    const TVQTimeouts t = transport->Timeouts()[0];
    EXPECT_EQ(t.readInterval, 20u);
    EXPECT_EQ(t.readTotalMultiplier, 10u);
    EXPECT_EQ(t.readTotalConstant, 2500u);
    EXPECT_EQ(t.writeTotalMultiplier, 10u);
    EXPECT_EQ(t.writeTotalConstant, 10u);
    EXPECT_EQ(transport->Bauds().back(), 9600u);

    // A read timeout of 100 replaces both the interval and the total constant; the multipliers and
    // the write constant stay as they were.
    ASSERT_TRUE(link->SetReadTimeout(100));
    const TVQTimeouts polling = transport->Timeouts().back();
    EXPECT_EQ(polling.readInterval, 100u);
    EXPECT_EQ(polling.readTotalConstant, 100u);
    EXPECT_EQ(polling.readTotalMultiplier, 10u);
    EXPECT_EQ(polling.writeTotalMultiplier, 10u);
    EXPECT_EQ(polling.writeTotalConstant, 10u);

    // Configure() applies the changed static rate to the open link and also puts the read timeouts
    // back from 100 to 20 and 2500.
    TVQXComm::SetCommBaudRate(38400);
    ASSERT_TRUE(link->Configure());
    EXPECT_EQ(transport->Timeouts().back().readTotalConstant, 2500u);
    EXPECT_EQ(transport->Timeouts().back().readInterval, 20u);
    EXPECT_EQ(transport->Bauds().back(), 38400u);
}

TEST_F(TVQXCommTest, ALineThatCannotBeSetGivesC004AndAMissingChannelC003) {
    auto t = std::make_unique<ScriptedTransport>();
    // The flag must be set before the transport is handed over, since the line is set up inside
    // the constructor.
    t->failLine = true;
    TVQXComm refused(std::move(t));
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(refused.ErrorText(), "Error C004: Error in setting communication attributes");
    EXPECT_EQ(refused.SystemErrorText(), "scripted: Input/output error");

    // A null transport is a permitted argument: the link stays closed and reports it like a port
    // that did not open.
    TVQXComm none(std::unique_ptr<TVQTransport>{});
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(none.ErrorText(), "Error C003: Error opening port");
}

TEST_F(TVQXCommTest, OpeningAMissingDeviceKeepsTheSystemsReason) {
    TVQXComm missing("/dev/no-such-serial-device");
    EXPECT_FALSE(missing.IsOpen());
    // The reason on the next line names the serial devices there are instead.
    EXPECT_EQ(missing.ErrorText(),
              "Error C003: Error opening port\n" +
                  SerialOpenReason::NoSuchDevice("/dev/no-such-serial-device", SerialPort::ListDevices()));
    EXPECT_EQ(missing.SystemErrorText(), "/dev/no-such-serial-device: No such file or directory");
}

// It opens, so the port is there; it cannot be set up as a serial line, and says why.
TEST_F(TVQXCommTest, OpeningAFileThatIsNoTerminalGivesC004) {
    const std::string path = TracePath() + ".plain";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const std::string fifo = TracePath() + ".fifo";
    // Removes a FIFO left by an earlier run, because mkfifo fails when the path exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A regular file, a character device and a FIFO all open but are not terminals. Nothing holds
    // the other end of the FIFO, so a blocking one-way open would hang here instead of failing.
    for (const std::string& file : {path, std::string("/dev/null"), fifo}) {
        TVQXComm plain(file);
        EXPECT_FALSE(plain.IsOpen()) << file;
        EXPECT_EQ(plain.ErrorText(), "Error C004: Error in setting communication attributes\n" + file +
                                         " is not a serial device")
            << file;
        // This is the system's text for ENOTTY, which terminal calls return on a descriptor that
        // is not a terminal.
        EXPECT_NE(plain.SystemErrorText().find("Inappropriate ioctl for device"), std::string::npos) << file;
    }
}

TEST_F(TVQXCommTest, HundredNoiseBytesBeforeTheReplyAreTolerated) {
    // 0x55 differs from the start byte 0xAA, so each of these bytes is skipped while looking for a
    // frame.
    transport->Script(std::vector<int>(100, 0x55));
    transport->ScriptBytes(Ack());
    const auto frame = link->ReceiveFrame();
    EXPECT_EQ(test::Bytes(frame), Ack());
}

TEST_F(TVQXCommTest, TheHundredAndFirstNoiseByteEndsTheReceiveWithLinkError2) {
    transport->Script(std::vector<int>(101, 0x55));
    transport->ScriptBytes(Ack());
    EXPECT_TRUE(link->ReceiveFrame().empty());
    EXPECT_EQ(link->LastLinkError(), 2);
    // The receive stops at noise byte 101 and leaves the whole acknowledgement, 9 bytes, in the
    // script. The error number is the same 2 that a time-out gives.
    EXPECT_EQ(transport->Unread(), Ack().size());
}

TEST_F(TVQXCommTest, LengthByte69IsAcceptedAnd70RefusedWithoutReadingOn) {
    // The length byte is the payload size plus 6, so 63 payload bytes give 69, the largest
    // accepted value, and a frame of 70 bytes.
    const auto longest = Reply(0, std::vector<std::uint8_t>(63, 0x11));
    ASSERT_EQ(longest[1], 69);
    transport->ScriptBytes(longest);
    EXPECT_EQ(test::Bytes(link->ReceiveFrame()), longest);

    const auto tooLong = Reply(0, std::vector<std::uint8_t>(64, 0x11));
    ASSERT_EQ(tooLong[1], 70);
    transport->ScriptBytes(tooLong);
    EXPECT_TRUE(link->ReceiveFrame().empty());
    EXPECT_EQ(link->LastLinkError(), 25);
    // Just the start byte and the length byte were consumed; of the 71 bytes, 69 remain.
    EXPECT_EQ(transport->Unread(), tooLong.size() - 2);
}

TEST_F(TVQXCommTest, LengthBytesTooSmallForAFrameAreRefusedAtOnce) {
    // All four values lie below 6, the length of a frame without payload.
    for (const int length : {0, 1, 2, 5}) {
        SCOPED_TRACE(length);
        transport->Script({0xAA, length, 0x10, 0x01, 0x00, 0x00, 0x00});
        EXPECT_TRUE(link->ReceiveFrame().empty());
        EXPECT_EQ(link->LastLinkError(), 25);
        EXPECT_EQ(transport->Unread(), 5u);
        // Empties the script, so the next length starts at its own 0xAA and not in the leftovers.
        // The loop relies on ReadByte returning kTimeout once the script has run out.
        while (transport->ReadByte() != ScriptedTransport::kTimeout) {
        }
    }
}

TEST_F(TVQXCommTest, AStartByteInsideTheBodyIsData) {
    // After the length byte the frame is read by count, so a 0xAA in the payload must not start a
    // new frame.
    const auto reply = Reply(0, {0xAA, 0x00});
    transport->ScriptBytes(reply);
    EXPECT_EQ(test::Bytes(link->ReceiveFrame()), reply);
}

TEST_F(TVQXCommTest, ABadChecksumIsResentOnceAndTwoGiveLinkError1) {
    auto damaged = Ack();
    // Flipping one bit of the last byte leaves start and length intact, so the frame is read in
    // full and fails at the checksum.
    damaged.back() ^= 0x01;
    transport->ScriptBytes(damaged);
    // One damaged reply for each attempt: the command is sent twice, and the second failure is
    // what the caller gets.
    transport->ScriptBytes(damaged);
    StartTrace();
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    const std::string trace = StopTrace();

    EXPECT_EQ(transport->Writes().size(), 2u);
    const auto* error = dynamic_cast<const TVQErrorResp*>(reply.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Number(), 1);
    EXPECT_EQ(error->ErrorText(), "Error C008: Checksum error");
    const std::string block = "I said:\n" + Hex(kClrMemFrame) + "\nPanel said:\n" + Hex(damaged);
    EXPECT_EQ(trace, block + "\n" + block);
}

TEST_F(TVQXCommTest, AGoodReplyAfterOneTimeOutIsReturnedAndBothAttemptsAreTraced) {
    transport->Script({ScriptedTransport::kTimeout});
    transport->ScriptBytes(Ack());
    StartTrace();
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    const std::string trace = StopTrace();

    EXPECT_EQ(transport->Writes().size(), 2u);
    ASSERT_NE(dynamic_cast<const TVQStdResp*>(reply.get()), nullptr);
    EXPECT_EQ(trace, "I said:\n" + Hex(kClrMemFrame) + "\nPanel said:\nI said:\n" + Hex(kClrMemFrame) +
                         "\nPanel said:\n" + Hex(Ack()));
}

TEST_F(TVQXCommTest, ATimeOutMidFrameGivesLinkError2WithTheBytesSoFarTraced) {
    // One noise byte, then a frame whose length byte 8 promises 9 bytes, of which 3 arrive. The
    // trace keeps the noise byte too.
    transport->Script({0x00, 0xAA, 0x08, 0x10, ScriptedTransport::kTimeout});
    StartTrace();
    EXPECT_TRUE(link->ReceiveFrame().empty());
    const std::string trace = StopTrace();
    EXPECT_EQ(link->LastLinkError(), 2);
    EXPECT_EQ(trace, "Panel said:\n00 aa 08 10 ");
}

TEST_F(TVQXCommTest, ARefusalFromTheDeviceIsNotResent) {
    // A non-zero result code still arrives in a valid frame, so it counts as an answer and is
    // passed to the caller; resending is for replies that fail as frames.
    transport->ScriptBytes(Ack(7));
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    EXPECT_EQ(transport->Writes().size(), 1u);
    const auto* ack = dynamic_cast<const TVQStdResp*>(reply.get());
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->ResultCode(), 7);
}

TEST_F(TVQXCommTest, AFailedWriteClosesTheLinkAndTheReplyTimesOut) {
    // Set through the kept pointer after construction, so the link is open and the failure hits
    // the write itself.
    transport->failWrite = true;
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    EXPECT_FALSE(link->IsOpen());
    EXPECT_EQ(link->ErrorText(), "Error Writing File");
    EXPECT_EQ(link->SystemErrorText(), "scripted: Input/output error");
    const auto* error = dynamic_cast<const TVQErrorResp*>(reply.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Number(), 2);
}

TEST_F(TVQXCommTest, TraceLinesHoldFortyBytesAndNotesStartALine) {
    const std::vector<std::uint8_t> source(50, 0x33);
    TVQLoadPlcCmd block(0, source, 1, 0, 50);
    const auto frame = test::Bytes(block.BuildFrame());
    // The 60 bytes split into a trace line of 40 and one of 20.
    ASSERT_EQ(frame.size(), 60u);
    transport->ScriptBytes(Ack());
    StartTrace();
    TVQXComm::CommTraceNote("LoadDriver");
    link->Transact(block);
    TVQXComm::CommTraceNote("done");
    const std::string trace = StopTrace();

    std::string firstLine = Hex({frame.begin(), frame.begin() + 40});
    // Hex ends each byte with a space; at the wrap the line break takes the place of that space.
    firstLine.back() = '\n';
    const std::string secondLine = Hex({frame.begin() + 40, frame.end()});
    EXPECT_EQ(trace, "-- LoadDriver\nI said:\n" + firstLine + secondLine + "\nPanel said:\n" + Hex(Ack()) +
                         "\n-- done\n");
}

TEST_F(TVQXCommTest, TheTraceNeverShowsTheLocalPasswordInEitherDirection) {
    TVQPanel& panel = project.AddPanel(3);
    panel.SetLocalPassword(0x12345678);
    TVQWriteSysAttrCmd write(panel);
    const auto sent = test::Bytes(write.BuildFrame());
    // Turns the written frame into a reply with opcode 184, so the password also travels in the
    // receiving direction.
    const auto stored = test::EchoAsReply(sent, 184);
    transport->ScriptBytes(Ack());
    transport->ScriptBytes(stored);
    StartTrace();
    link->Transact(write);
    TVQReadSysAttrCmd read;
    const auto reply = link->Transact(read);
    const std::string trace = StopTrace();

    // The device still gets and gives the real bytes.
    EXPECT_EQ(transport->Writes()[0], sent);
    ASSERT_NE(dynamic_cast<const TVQSysAttrResp*>(reply.get()), nullptr);

    auto masked = [](std::vector<std::uint8_t> frame) {
        std::string text = Hex(frame);
        // Each byte takes three characters, so byte 16 starts at 48 and its two digits become
        // stars while the space stays. Bytes 16 to 19 hold the password; 36 and 37 are the last
        // two of the frame.
        for (std::size_t i : {16u, 17u, 18u, 19u, 36u, 37u}) text.replace(3 * i, 2, "**");
        return text;
    };
    // Guards the fixed offsets in masked: if the frame size changes, those indexes must be worked
    // out again.
    ASSERT_EQ(sent.size(), 38u);
    EXPECT_EQ(trace, "I said:\n" + masked(sent) + "\nPanel said:\n" + Hex(Ack()) + "\nI said:\n" +
                         Hex(test::Bytes(read.BuildFrame())) + "\nPanel said:\n" + masked(stored));
    EXPECT_EQ(trace.find("12 34 56 78"), std::string::npos);
}

TEST_F(TVQXCommTest, RepliesBecomeTheResponseOfTheirOpcode) {
    project.AddPanel(1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> frame;
        // A plain function pointer is enough, as the lambdas capture nothing.
        bool (*isExpected)(const TVQXResp*);
    };
    // Opcode 18 leads to two classes; its two cases differ in both payload length and content. An
    // opcode with no class gives null, not an error response.
    const std::vector<Case> cases = {
        {"ack", Ack(), [](const TVQXResp* r) { return dynamic_cast<const TVQStdResp*>(r) != nullptr; }},
        {"panel status", Reply(18, std::vector<std::uint8_t>(11, '3')),
         [](const TVQXResp* r) { return dynamic_cast<const TVQStatusIdResp*>(r) != nullptr; }},
        {"multiplexer status", Reply(18, std::vector<std::uint8_t>(18, '4')),
         [](const TVQXResp* r) { return dynamic_cast<const TVQMuxStatusIdResp*>(r) != nullptr; }},
        {"mux attribute block", Reply(42, {0, 2, 1, 9}),
         [](const TVQXResp* r) { return dynamic_cast<const TVQMuxPlcAttrResp*>(r) != nullptr; }},
        {"empty message slot", Reply(180, {0, 0, 0, 0, 0xFF}),
         [](const TVQXResp* r) { return dynamic_cast<const TVQMsgResp*>(r) != nullptr; }},
        {"tag block", Reply(182, {0, 2, 0}),
         [](const TVQXResp* r) { return dynamic_cast<const TVQTagResp*>(r) != nullptr; }},
        {"system attributes", Reply(184, std::vector<std::uint8_t>(31, 0)),
         [](const TVQXResp* r) { return dynamic_cast<const TVQSysAttrResp*>(r) != nullptr; }},
        {"PLC attributes", Reply(187, {4, 0, 0, 0}),
         [](const TVQXResp* r) { return dynamic_cast<const TVQPlcAttrResp*>(r) != nullptr; }},
        {"unknown opcode", Reply(99, {0, 0}), [](const TVQXResp* r) { return r == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeResponse takes a complete frame and bypasses the transport. The temporary result
        // lives until the end of the statement, so the raw pointer is valid during the check.
        EXPECT_TRUE(c.isExpected(link->MakeResponse(c.frame).get()));
    }
}

TEST_F(TVQXCommTest, RepliesTooShortForTheirClassAreRefusedAsInvalidLength) {
    project.AddPanel(1);
    // Each frame is well formed, but its payload does not fit its class. Some are one byte short,
    // such as 10 status bytes instead of 11; others carry a bad inner count, such as 12 announced
    // in a 5-byte payload, or 3 where 4 is accepted.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"ack without its result code", Reply(0, {0x00})},
        {"panel status cut short", Reply(18, std::vector<std::uint8_t>(10, '3'))},
        {"tag block announcing more than it holds", Reply(182, {0, 2, 5, 1, 2})},
        {"message slot cut short", Reply(180, {0, 0, 0, 1, 'A', 'B'})},
        {"system attributes cut short", Reply(184, std::vector<std::uint8_t>(30, 0))},
        {"attribute data longer than the reply", Reply(187, {12, 0, 1, 2, 3})},
        {"attribute length below its own size", Reply(187, {3, 0, 0, 0})},
    };
    for (const auto& [name, frame] : cases) {
        SCOPED_TRACE(name);
        const auto reply = link->MakeResponse(frame);
        const auto* error = dynamic_cast<const TVQErrorResp*>(reply.get());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Number(), 25);
    }
}

TEST_F(TVQXCommTest, AShortReplyIsResentLikeAnyInvalidOne) {
    // The frame itself is intact but lacks the result code, so the resend here depends on the
    // check made while building the response.
    transport->ScriptBytes(Reply(0, {0x00}));
    transport->ScriptBytes(Ack());
    TVQClrMemCmd command;
    const auto reply = link->Transact(command);
    EXPECT_EQ(transport->Writes().size(), 2u);
    EXPECT_NE(dynamic_cast<const TVQStdResp*>(reply.get()), nullptr);
}

TEST_F(TVQXCommTest, MessageRepliesAreDecodedForTheCurrentPanel) {
    TVQPanel& panel = project.AddPanel(5);
    std::vector<std::uint8_t> payload(37, 0);
    payload[2] = 0;
    payload[3] = 4;  // message number 4
    // Fills offsets 4 to 19 and leaves the rest zero; a slot filled this way must decode with its
    // set point enabled.
    for (int i = 0; i < 16; ++i) payload[4 + static_cast<std::size_t>(i)] = 'S';
    const auto reply = link->MakeResponse(Reply(180, payload));
    const auto* message = dynamic_cast<const TVQMsgResp*>(reply.get());
    ASSERT_NE(message, nullptr);
    // Compares addresses: the message must refer to the project's own panel, not to a copy.
    EXPECT_EQ(message->Message().Panel(), &panel);
    EXPECT_EQ(message->Message().Number(), 4);
    EXPECT_TRUE(message->Message().SetPointEnabled());
}

TEST_F(TVQXCommTest, ACommandThatCannotBeFramedIsNotSent) {
    const std::vector<std::uint8_t> source(10, 0);
    // Asks for 11 bytes from offset 0 of a 10-byte source, one past its end.
    TVQLoadPlcCmd outside(0, source, 1, 0, 11);
    // The result is null, not a TVQErrorResp, so a caller has to check for null before looking at
    // the response type.
    EXPECT_EQ(link->Transact(outside), nullptr);
    EXPECT_TRUE(transport->Writes().empty());
}

}  // namespace
}  // namespace vq
