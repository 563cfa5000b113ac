// A session recorded with --trace runs again against vqscribon-sim --replay: the program
// gets the same replies in the same order, so it ends the same way, with the same
// messages, and writes the same trace, byte for byte: a clean write, a multiplexer's, one
// on a line that loses and damages replies, and one that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../sim/SimProcess.h"
#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;

const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

struct ReplayCase {
    const char* name;
    std::vector<std::string> device;  // the recorded session's simulator
    const char* project;
    int code;
    bool lossy = false;  // the recorded line lost a reply at least once
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayTest : public testing::TestWithParam<ReplayCase> {
protected:
    ReplayTest() : cli_(folder_.Path()) {}

    // A write of the case's project on the tty with its trace in trace.
    CliResult Write(const std::string& tty, const std::string& trace) {
        return cli_.Run({"--port", tty, "--trace", trace, "write", kExamples + GetParam().project});
    }

    TempFolder folder_;
    CliProcess cli_;
};

TEST_P(ReplayTest, TheReplayedSessionEndsAsTheRecordedOneAndTracesTheSameBytes) {
    const std::string recorded = folder_.File("recorded.txt");
    SimProcess device;
    const std::string deviceTty = device.Start(GetParam().device, folder_.File("device.log"));
    ASSERT_FALSE(deviceTty.empty());
    const CliResult original = Write(deviceTty, recorded);
    device.Stop();
    EXPECT_EQ(original.code, GetParam().code) << original.err;

    SimProcess replay;
    const std::string replayTty = replay.Start({"--replay", recorded}, folder_.File("replay.log"));
    ASSERT_FALSE(replayTty.empty()) << ReadWhole(folder_.File("replay.log"));
    const std::string replayed = folder_.File("replayed.txt");
    const CliResult again = Write(replayTty, replayed);
    replay.Stop();
    EXPECT_EQ(again.code, original.code);
    EXPECT_EQ(again.err, original.err);
    EXPECT_EQ(again.out, original.out);
    const std::string trace = ReadWhole(recorded);
    EXPECT_THAT(trace, HasSubstr("I said:\n"));
    if (GetParam().lossy) {
        // A reply lost on the way, and the command said again.
        EXPECT_THAT(trace, HasSubstr("Panel said:\nI said:\n"));
    }
    EXPECT_EQ(ReadWhole(replayed), trace);
    // Every command was one the trace held.
    EXPECT_THAT(ReadWhole(folder_.File("replay.log")), testing::Not(HasSubstr("not in the trace")));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ReplayTest,
    testing::Values(ReplayCase{"write_VQ_M1", {"--model", "1"}, "single-m1.vqx", 0},
                    ReplayCase{"write_multiplexer", {"--mux", "2=1,5=4"}, "multi-panel.vqx", 0},
                    // Stray bytes, damaged and lost replies: each resend is answered as it was.
                    ReplayCase{
                        "write_on_a_bad_line",
                        {"--model", "4", "--noise", "12", "--corrupt-every", "9", "--drop-every", "25"},
                        "single-m2.vqx",
                        0,
                        true},
                    ReplayCase{"write_to_the_wrong_panel", {"--model", "1"}, "single-m2.vqx", 1}),
    [](const testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test
