// Faults on the line between the link and a simulated panel, one row each: what the
// exchange gives, how often the command went out, how many bytes the link read and how
// many reads timed out, and what was left on the line.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FaultyLine.h"
#include "TVQSimulator.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQErrorResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQXComm.h"

namespace vq::test {
namespace {

enum class Command { kStatus, kClearMemory };
enum class Outcome { kReply, kLinkError, kNoResponse };

// Byte counts as whole replies plus single bytes (a reply's size depends on the command).
struct Count {
    int replies = 0;
    int bytes = 0;
    std::size_t Of(std::size_t replySize) const {
        return static_cast<std::size_t>(replies * static_cast<long long>(replySize) + bytes);
    }
};

struct FaultRow {
    std::string name;
    LineFault fault;
    Outcome outcome = Outcome::kReply;
    int linkError = 0;
    int sends = 1;
    Count read{1, 0};
    int timedOutReads = 0;
    Count left{};
    Command command = Command::kStatus;
    TVQSimPanelConfig panel{};
    bool failWrites = false;
};

std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

// ---- faults

LineEvents Pass(int, const Bytes&, const Bytes& reply) { return FaultyLine::Events(reply); }

// The fault on the listed sends, the reply as it is on the others.
LineFault On(std::set<int> sends, LineFault fault) {
    return [sends, fault](int send, const Bytes& command, const Bytes& reply) {
        return sends.count(send) != 0 ? fault(send, command, reply) : Pass(send, command, reply);
    };
}

LineEvents Lost(int, const Bytes&, const Bytes&) { return {}; }

// Every reply of the device is a whole frame, at least seven bytes.
constexpr std::size_t kShortestReply = 7;

LineEvents BadChecksum(int, const Bytes&, const Bytes& reply) {
    LineEvents events = FaultyLine::Events(reply);
    if (events.size() >= kShortestReply) events[events.size() - 1] ^= 0x01;
    return events;
}

LineEvents Oversized(int, const Bytes&, const Bytes& reply) {
    LineEvents events = FaultyLine::Events(reply);
    if (events.size() >= kShortestReply) events[1] = TVQXComm::kMaxReplyLength;
    return events;
}

// The reply stops three bytes early, and nothing more comes.
LineEvents Truncated(int, const Bytes&, const Bytes& reply) {
    LineEvents events(reply.begin(), reply.end() - 3);
    events.push_back(kTimeout);
    return events;
}

// The reply comes after the link's read has timed out.
LineEvents Late(int, const Bytes&, const Bytes& reply) {
    LineEvents events = {kTimeout};
    events.insert(events.end(), reply.begin(), reply.end());
    return events;
}

const Bytes kJunk = {0x55, 0x00, 0xFF, 0x13, 0x11};

LineEvents TrailingJunk(int, const Bytes&, const Bytes& reply) {
    LineEvents events = FaultyLine::Events(reply);
    events.insert(events.end(), kJunk.begin(), kJunk.end());
    return events;
}

// A line that echoes what the program sends, as some half-duplex adapters do.
LineEvents Echoed(int, const Bytes& command, const Bytes& reply) {
    LineEvents events = FaultyLine::Events(command);
    events.insert(events.end(), reply.begin(), reply.end());
    return events;
}

LineFault ByteBefore(std::uint8_t b) {
    return [b](int, const Bytes&, const Bytes& reply) {
        LineEvents events = {b};
        events.insert(events.end(), reply.begin(), reply.end());
        return events;
    };
}

// ---- the simulated panel's reply

Bytes CommandFrame(Command command) {
    if (command == Command::kClearMemory) {
        TVQClrMemCmd clear;
        const auto frame = clear.BuildFrame();
        return Bytes(frame.begin(), frame.end());
    }
    TVQStatusIdCmd status;
    const auto frame = status.BuildFrame();
    return Bytes(frame.begin(), frame.end());
}

Bytes ReplyOf(const TVQSimPanelConfig& panel, Command command) {
    TVQSimConfig config;
    config.panel = panel;
    TVQSimulator simulator(config);
    return simulator.Device().Handle(CommandFrame(command)).frame;
}

// A panel whose status reply has 0xAA in its checksum: fromEnd 2 the low byte, 1 the high.
TVQSimPanelConfig PanelWithStartByteInChecksum(std::size_t fromEnd) {
    TVQSimPanelConfig panel;
    for (int revision = 0; revision < 256; ++revision) {
        for (int kb = 0; kb < 256; ++kb) {
            panel.revisionNumber = static_cast<std::uint8_t>(revision);
            panel.memoryKB = static_cast<std::uint8_t>(kb);
            const Bytes reply = ReplyOf(panel, Command::kStatus);
            if (reply[reply.size() - fromEnd] == TVQXComm::kStartByte) return panel;
        }
    }
    ADD_FAILURE() << "no revision and memory size give 0xAA in the checksum";
    return panel;
}

// ---- the rows

std::vector<FaultRow> Rows() {
    std::vector<FaultRow> rows = {
        {.name = "clean", .fault = Pass},
        {.name = "late_reply_answers_the_resend",
         .fault = On({1}, Late),
         .sends = 2,
         .timedOutReads = 1,
         .left = {1, 0}},
        {.name = "reply_lost_once", .fault = On({1}, Lost), .sends = 2, .timedOutReads = 1},
        {.name = "reply_lost_twice",
         .fault = Lost,
         .outcome = Outcome::kLinkError,
         .linkError = TVQErrorResp::kTimeout,
         .sends = 2,
         .read = {0, 0},
         .timedOutReads = 2},
        {.name = "bad_checksum_once", .fault = On({1}, BadChecksum), .sends = 2, .read = {2, 0}},
        {.name = "bad_checksum_twice",
         .fault = BadChecksum,
         .outcome = Outcome::kLinkError,
         .linkError = TVQErrorResp::kChecksum,
         .sends = 2,
         .read = {2, 0}},
        // The length byte ends the receive at once; the rest of that reply is stray bytes
        // before the next one.
        // Refused after its length byte; the rest of that reply is dropped before the resend.
        {.name = "oversized_length_once", .fault = On({1}, Oversized), .sends = 2, .read = {1, 2}},
        {.name = "oversized_length_twice",
         .fault = Oversized,
         .outcome = Outcome::kLinkError,
         .linkError = TVQErrorResp::kLength,
         .sends = 2,
         .read = {0, 4},
         .left = {1, -2}},
        {.name = "truncated_once",
         .fault = On({1}, Truncated),
         .sends = 2,
         .read = {2, -3},
         .timedOutReads = 1},
        {.name = "truncated_twice",
         .fault = Truncated,
         .outcome = Outcome::kLinkError,
         .linkError = TVQErrorResp::kTimeout,
         .sends = 2,
         .read = {2, -6},
         .timedOutReads = 2},
        {.name = "trailing_junk_stays_on_the_line", .fault = TrailingJunk, .left = {0, 5}},
        // The link knows its own frame when the line echoes it, and reads on to the reply.
        {.name = "echoed_status_request", .fault = Echoed, .read = {1, 7}},
        {.name = "echoed_clear_memory_request", .fault = Echoed, .read = {1, 7}, .command = Command::kClearMemory},
        {.name = "write_fails",
         .fault = Pass,
         .outcome = Outcome::kLinkError,
         .linkError = TVQErrorResp::kTimeout,
         .sends = 2,
         .read = {0, 0},
         .timedOutReads = 2,
         .failWrites = true},
    };
    TVQSimPanelConfig startByteInPayload;
    startByteInPayload.memoryKB = TVQXComm::kStartByte;
    rows.push_back({.name = "start_byte_in_the_payload", .fault = Pass, .panel = startByteInPayload});
    rows.push_back(
        {.name = "start_byte_as_checksum_low_byte", .fault = Pass, .panel = PanelWithStartByteInChecksum(2)});
    rows.push_back({.name = "start_byte_as_checksum_high_byte",
                    .fault = Pass,
                    .panel = PanelWithStartByteInChecksum(1)});
    for (int b = 0; b < 256; ++b) {
        FaultRow row{.name = "byte_" + std::to_string(b) + "_before_the_reply",
                     .fault = On({1}, ByteBefore(static_cast<std::uint8_t>(b))),
                     .read = {1, 1}};
        if (b == TVQXComm::kStartByte) {
            // Taken as a start, the reply's own start byte as its length (170): refused at
            // once, the rest of that reply dropped before the resend.
            row.sends = 2;
            row.read = {1, 2};
        }
        rows.push_back(row);
    }
    return rows;
}

class LinkFaultTable : public ::testing::TestWithParam<FaultRow> {
protected:
    void SetUp() override { TVQXComm::SetCommBaudRate(9600); }
};

TEST_P(LinkFaultTable, ResultSendsAndBytesRead) {
    const FaultRow& row = GetParam();
    TVQSimConfig config;
    config.panel = row.panel;
    TVQSimulator simulator(config);
    const std::size_t replySize = ReplyOf(row.panel, row.command).size();
    auto channel = std::make_unique<FaultyLine>(simulator, row.fault);
    FaultyLine& line = *channel;
    if (row.failWrites) line.FailWrites();
    TVQXComm link(std::move(channel));
    ASSERT_TRUE(link.IsOpen());

    std::unique_ptr<TVQXResp> response;
    if (row.command == Command::kClearMemory) {
        TVQClrMemCmd clear;
        response = link.Transact(clear);
    } else {
        TVQStatusIdCmd status;
        response = link.Transact(status);
    }

    switch (row.outcome) {
        case Outcome::kReply:
            if (row.command == Command::kClearMemory) {
                const auto* ack = dynamic_cast<const TVQStdResp*>(response.get());
                ASSERT_NE(ack, nullptr);
                EXPECT_EQ(ack->ResultCode(), 0);
            } else {
                const auto* status = dynamic_cast<const TVQStatusIdResp*>(response.get());
                ASSERT_NE(status, nullptr);
                EXPECT_EQ(status->ModelCode(), row.panel.model);
                EXPECT_EQ(status->MemoryKB(), row.panel.memoryKB);
                EXPECT_EQ(status->RevisionNumber(), row.panel.revisionNumber);
            }
            break;
        case Outcome::kLinkError: {
            const auto* error = dynamic_cast<const TVQErrorResp*>(response.get());
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->Number(), row.linkError);
            break;
        }
        case Outcome::kNoResponse:
            EXPECT_EQ(response, nullptr);
            break;
    }
    EXPECT_EQ(line.Sends(), row.sends);
    EXPECT_EQ(line.BytesRead(), row.read.Of(replySize));
    EXPECT_EQ(line.TimedOutReads(), row.timedOutReads);
    EXPECT_EQ(line.Unread(), row.left.Of(replySize));
    if (row.failWrites) {
        EXPECT_EQ(line.CommandsSeen(), 0);
        EXPECT_FALSE(link.IsOpen());
        EXPECT_EQ(link.ErrorText(), TVQXComm::kWriteErrorText);
        EXPECT_EQ(link.SystemErrorText(), "faulty line: Input/output error");
    } else {
        EXPECT_EQ(line.CommandsSeen(), row.sends);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkFaultTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<FaultRow>& info) { return info.param.name; });

// What the exchange after a fault finds on the line.
class NextExchange : public ::testing::Test {
protected:
    void SetUp() override { TVQXComm::SetCommBaudRate(9600); }

    // A status request with the fault, then a clear-memory command on a clean line.
    std::unique_ptr<TVQXResp> ClearAfterStatus(LineFault statusFault) {
        auto channel =
            std::make_unique<FaultyLine>(simulator, [statusFault](int send, const Bytes& c, const Bytes& r) {
                return c[4] == CommandFrame(Command::kStatus)[4] ? statusFault(send, c, r) : Pass(send, c, r);
            });
        line = channel.get();
        link = std::make_unique<TVQXComm>(std::move(channel));
        TVQStatusIdCmd status;
        EXPECT_NE(dynamic_cast<const TVQStatusIdResp*>(link->Transact(status).get()), nullptr);
        bytesBefore = line->BytesRead();
        TVQClrMemCmd clear;
        return link->Transact(clear);
    }

    TVQSimulator simulator{TVQSimConfig{}};
    FaultyLine* line = nullptr;
    std::unique_ptr<TVQXComm> link;
    std::size_t bytesBefore = 0;
};

TEST_F(NextExchange, JunkLeftAfterAReplyIsDroppedBeforeTheNextCommand) {
    const auto reply = ClearAfterStatus(TrailingJunk);
    const auto* ack = dynamic_cast<const TVQStdResp*>(reply.get());
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(ack->ResultCode(), 0);
    EXPECT_EQ(line->BytesRead() - bytesBefore, ReplyOf({}, Command::kClearMemory).size());
    EXPECT_EQ(line->Sends(), 2);
}

// Finding: after a late reply answered the resend, the device's reply to the resend is
// still on the line, and the next command takes it for its own reply (here a status
// reply for the clear-memory command; in a read, the previous message for the next one).
// Bytes waiting before a command goes out belong to no exchange: the link should drop
// them before it sends (TVQXComm::Transact, through a TVQTransport call that discards
// pending input: tcflush(TCIFLUSH) and SerialPort's own buffer; FaultyLine then clears
// its line).
TEST_F(NextExchange, AReplyLeftOnTheLineIsNotTakenForTheNextCommand) {
    const auto reply = ClearAfterStatus(On({1}, Late));
    const auto* ack = dynamic_cast<const TVQStdResp*>(reply.get());
    ASSERT_NE(ack, nullptr) << "the clear-memory command got another command's reply";
    EXPECT_EQ(ack->ResultCode(), 0);
}

}  // namespace
}  // namespace vq::test
