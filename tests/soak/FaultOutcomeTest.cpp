// Faults one resend cannot absorb, and losses the sequence does not care about: one
// operation on the maximal project through a faulty line ends with the exact message, the
// panel is left as the sequence leaves it, and on a clean line the program then writes
// and verifies the project as if nothing had happened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "SoakRig.h"

namespace vq::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using System = SoakRig::System;

const std::string kClearQuestion = "This command will clear the panel. Do you want to continue?\n";
const std::string kNoDriver = "Plc Driver:\tNo driver available on panel.\n";
const std::string kTimeOut = SoakRig::kTimeOut;
const std::string kChecksum = SoakRig::kChecksum;
const std::string kUnknown = "Unknown Error\n";

// What the panel holds afterwards, as a clean line finds it.
enum class Left {
    kProject,    // the project written before the faulty operation
    kCleared,    // no driver: the memory was cleared and the write did not get to the driver
    kUnchecked,  // something partly written that only the next write puts right
};

struct OutcomeCase {
    const char* name;
    System system;
    const char* operation;  // write, read, verify or clear
    std::vector<std::string> faults;
    int code;
    std::string err;  // the whole of what the program said
    Left left;
    bool backOnPortZero = false;  // the multiplexer switched back after the failure
    int lateReply = 0;            // with a tap: this one reply late by lateBy
    std::chrono::milliseconds lateBy{0};
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// The line of the program's message that tells the outcome: the error, else the last.
std::string Said(const std::string& err) {
    std::istringstream in(err);
    std::string said;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ERROR", 0) == 0) return line;
        if (!line.empty()) said = line;
    }
    return said;
}

class FaultOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

std::vector<std::string> Arguments(const OutcomeCase& c, const SoakRig& rig) {
    const std::string op = c.operation;
    if (op == "read") return {"read", rig.File("read.vqx")};
    if (op == "clear")
        return c.system == System::kSinglePanel ? std::vector<std::string>{"clear"}
                                                : std::vector<std::string>{"clear", "--multi"};
    return {op, rig.Project()};
}

TEST_P(FaultOutcomeTest, EndsWithTheSequencesOutcomeAndTheNextWriteVerifies) {
    const OutcomeCase& c = GetParam();
    SoakRig rig(c.system);
    ASSERT_NE(ReadWhole(rig.Project()), "") << "the IDEC module did not give its attributes";

    // The panel holds the project before the faulty operation.
    ASSERT_FALSE(rig.StartSim().empty());
    const CliResult prepared = rig.Run({"write", rig.Project()});
    ASSERT_EQ(prepared.code, 0) << prepared.err;
    rig.StopSim();

    const std::string tty = rig.StartSim(c.faults);
    ASSERT_FALSE(tty.empty());
    CliResult result;
    int late = 0;
    if (c.lateReply == 0) {
        result = rig.Run(Arguments(c, rig));
    } else {
        const int lateReply = c.lateReply;
        const std::chrono::milliseconds lateBy = c.lateBy;
        LineTap tap(tty, [lateReply, lateBy](int number, const std::vector<std::uint8_t>&) {
            return LineTap::Verdict{false, number == lateReply ? lateBy : 0ms};
        });
        ASSERT_TRUE(tap.IsOpen());
        result = rig.Run(Arguments(c, rig), tap.Path());
        tap.Stop();
        late = tap.Delayed();
    }
    const LineFigures figures = rig.StopSim();
    EXPECT_EQ(result.code, c.code) << result.err;
    EXPECT_EQ(result.err, c.err);
    if (std::string(c.operation) == "read") {
        // A failed read writes nothing; one that succeeds has all of the project.
        if (result.code != 0) {
            EXPECT_FALSE(std::filesystem::exists(rig.File("read.vqx")));
        } else {
            EXPECT_TRUE(ReadWhole(rig.File("read.vqx")) == ReadWhole(rig.Project()));
        }
    }
    if (c.backOnPortZero) {
        EXPECT_THAT(figures.last, HasSubstr("SwitchPrt 0 "));
    }

    rig.StartSim();
    if (c.left == Left::kProject) {
        const CliResult verify = rig.Run({"verify", rig.Project()});
        EXPECT_EQ(verify.code, 0) << verify.err << verify.out;
    } else if (c.left == Left::kCleared) {
        const CliResult info = rig.Run({"info"});
        EXPECT_EQ(info.code, 0) << info.err;
        EXPECT_THAT(info.out, HasSubstr(kNoDriver));
    }
    rig.StopSim();

    const CliResult again = rig.CleanVerify(true);
    EXPECT_EQ(again.code, 0) << again.err << again.out;

    std::string outcome =
        std::string(c.operation) + " exit " + std::to_string(result.code) + " \"" + Said(result.err) + "\"";
    if (c.lateReply != 0) outcome = std::to_string(late) + " reply late; " + outcome;
    outcome += testing::Test::HasFailure() ? ", FAILED" : ", panel as expected, next write verifies";
    SoakRig::Report(c.name, figures, outcome);
}

std::vector<std::string> Opt(std::initializer_list<std::string> items) { return items; }
// The k-th reply damaged and its resend's reply lost: the exchange fails on a time-out.
std::vector<std::string> DamagedThenLost(int k) {
    return {"--corrupt-every", std::to_string(k), "--drop-every", std::to_string(k + 1)};
}
// The k-th reply lost and its resend's reply damaged: the exchange fails on the checksum.
std::vector<std::string> LostThenDamaged(int k) {
    return {"--drop-every", std::to_string(k), "--corrupt-every", std::to_string(k + 1)};
}

const std::string P0 = SoakRig::Port(0);
const std::vector<std::string> kClean;

// Reply numbers of the single panel's write: 1 status, 2 clear, 3-265 messages, 266-315
// tag table, 316 system attributes, 317-330 driver, 331 PLC attributes; of its read: 1
// status, 2 system attributes, 3-260 messages, 261-309 tag table, 310 PLC attributes.
INSTANTIATE_TEST_SUITE_P(
    SinglePanel, FaultOutcomeTest,
    testing::Values(OutcomeCase{"write_status_reply_lost_twice", System::kSinglePanel, "write",
                                Opt({"--drop-every", "1"}), 1, P0 + kTimeOut, Left::kProject},
                    OutcomeCase{"write_250_stray_bytes", System::kSinglePanel, "write",
                                Opt({"--noise", "250"}), 1, P0 + kTimeOut, Left::kProject},
                    // The 101st stray byte ends each attempt; the rest of the first reply must not
                    // be taken for the answer to the resend.
                    OutcomeCase{"write_101_stray_bytes", System::kSinglePanel, "write",
                                Opt({"--noise", "101"}), 1, P0 + kTimeOut, Left::kProject},
                    OutcomeCase{"write_every_reply_damaged", System::kSinglePanel, "write",
                                Opt({"--corrupt-every", "1"}), 1, P0 + kChecksum, Left::kProject},
                    OutcomeCase{"write_clear_memory_damaged_then_lost", System::kSinglePanel, "write",
                                DamagedThenLost(2), 1, P0 + kTimeOut, Left::kCleared},
                    OutcomeCase{"write_message_lost_then_damaged", System::kSinglePanel, "write",
                                LostThenDamaged(150), 1, P0 + kChecksum, Left::kCleared},
                    OutcomeCase{"write_tag_block_damaged_then_lost", System::kSinglePanel, "write",
                                DamagedThenLost(290), 1, P0 + kTimeOut, Left::kCleared},
                    OutcomeCase{"write_driver_block_damaged_then_lost", System::kSinglePanel, "write",
                                DamagedThenLost(325), 1, P0 + kTimeOut, Left::kCleared},
                    // The two replies the write does not look at.
                    OutcomeCase{"write_system_attributes_reply_lost_twice", System::kSinglePanel, "write",
                                DamagedThenLost(316), 0, SoakRig::kWritten, Left::kProject},
                    OutcomeCase{"write_plc_attributes_reply_lost_twice", System::kSinglePanel, "write",
                                DamagedThenLost(331), 0, SoakRig::kWritten, Left::kProject},
                    // Every reply later than a byte may take: the late status reply answers the resend;
                    // the answer to the resend comes only after the clear command went out, and is
                    // taken for its reply.
                    OutcomeCase{"write_every_reply_2700ms_late", System::kSinglePanel, "write",
                                Opt({"--delay-ms", "2700"}), 1, P0 + kUnknown, Left::kCleared},
                    OutcomeCase{"read_system_attributes_damaged_then_lost", System::kSinglePanel, "read",
                                DamagedThenLost(2), 1, P0 + kTimeOut, Left::kProject},
                    OutcomeCase{"read_message_lost_then_damaged", System::kSinglePanel, "read",
                                LostThenDamaged(100), 1, P0 + kChecksum, Left::kProject},
                    OutcomeCase{"verify_tag_block_damaged_then_lost", System::kSinglePanel, "verify",
                                DamagedThenLost(280), 1, P0 + kTimeOut, Left::kProject},
                    OutcomeCase{"verify_plc_attributes_damaged_then_lost", System::kSinglePanel, "verify",
                                DamagedThenLost(310), 1, P0 + kTimeOut, Left::kProject},
                    OutcomeCase{"clear_every_reply_2300ms_late", System::kSinglePanel, "clear",
                                Opt({"--delay-ms", "2300"}), 0, kClearQuestion + "Panel(s) memory cleared\n",
                                Left::kCleared},
                    OutcomeCase{"clear_every_reply_6000ms_late", System::kSinglePanel, "clear",
                                Opt({"--delay-ms", "6000"}), 1, kClearQuestion + P0 + kTimeOut,
                                Left::kCleared},
                    // One reply later than a byte may take: the resend is answered by it, and the
                    // device's answer to the resend must not be taken for the next command.
                    OutcomeCase{"write_one_reply_2700ms_late", System::kSinglePanel, "write", kClean, 0,
                                SoakRig::kWritten, Left::kProject, false, 150, 2700ms},
                    OutcomeCase{"read_one_reply_2700ms_late", System::kSinglePanel, "read", kClean, 0,
                                "Project has been read from the panel successfully.\n", Left::kProject, false,
                                100, 2700ms}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Reply numbers of the five-panel write: 1-12 the panel test, 13-248 the multiplexer,
// then 312 for each panel; of its verify: 1-12 the panel test, then the read: 13-14 the
// multiplexer found, 15-225 its table and attributes, 293 for each panel.
INSTANTIATE_TEST_SUITE_P(
    FivePanels, FaultOutcomeTest,
    testing::Values(OutcomeCase{"write_port_3_status_damaged_then_lost", System::kFivePanels, "write",
                                DamagedThenLost(7), 1, SoakRig::Port(3) + kTimeOut, Left::kProject, true},
                    OutcomeCase{"write_multiplexer_tag_block_damaged_then_lost", System::kFivePanels, "write",
                                DamagedThenLost(100), 1, P0 + kTimeOut, Left::kUnchecked},
                    OutcomeCase{"write_port_3_message_damaged_then_lost", System::kFivePanels, "write",
                                DamagedThenLost(1000), 1, SoakRig::Port(3) + kTimeOut, Left::kUnchecked,
                                true},
                    OutcomeCase{"read_multiplexer_attributes_damaged_then_lost", System::kFivePanels, "read",
                                DamagedThenLost(213), 1, P0 + kTimeOut, Left::kUnchecked},
                    OutcomeCase{"verify_port_5_tag_block_damaged_then_lost", System::kFivePanels, "verify",
                                DamagedThenLost(1670), 1, SoakRig::Port(5) + kTimeOut, Left::kProject, true}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test
