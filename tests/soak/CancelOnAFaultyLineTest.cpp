// Ctrl-C in the middle of writing the maximal project through a faulty line: the panel is
// cleared again, through the same faults; when the clearing's replies are lost as well,
// the program says the project in the panel is corrupted. Either way the next write on a
// clean line verifies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <regex>

#include "SoakRig.h"

namespace vq::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const char* const kCorrupted =
    "ERROR On COM Port. Error C006: Error in reading the project from the panel. Project in the panel is "
    "corrupted.";

// Interrupts the write once it sends messages, after the first clearing.
CliWatch InterruptInMessages(bool& sent) {
    return [&sent](pid_t pid, const CliResult& sofar) {
        if (!sent && sofar.err.find("Writing Messages.") != std::string::npos) {
            kill(pid, SIGINT);
            sent = true;
        }
    };
}

int ClearCommands(const SoakRig& rig, int simRun) {
    const std::string log = ReadWhole(rig.File("sim-" + std::to_string(simRun) + ".log"));
    const std::regex clear("ClrMem");
    return static_cast<int>(
        std::distance(std::sregex_iterator(log.begin(), log.end(), clear), std::sregex_iterator()));
}

void ExpectClearedThenWritable(SoakRig& rig) {
    rig.StartSim();
    const CliResult info = rig.Run({"info"});
    EXPECT_THAT(info.out, HasSubstr("Plc Driver:\tNo driver available on panel.\n")) << info.err;
    rig.StopSim();
    const CliResult again = rig.CleanVerify(true);
    EXPECT_EQ(again.code, 0) << again.err << again.out;
}

TEST(CancelOnAFaultyLineTest, ThePanelIsClearedAgainThroughTheFaults) {
    SoakRig rig(SoakRig::System::kSinglePanel);
    // At the speed of the wire the write lasts long enough to be interrupted; every third
    // reply damaged, the clearing on the cancel included when its turn comes.
    ASSERT_FALSE(rig.StartSim({"--wire-speed", "--noise", "20", "--corrupt-every", "3"}).empty());
    bool sent = false;
    const CliResult write = rig.RunWatching({"write", rig.Project()}, InterruptInMessages(sent));
    ASSERT_TRUE(sent) << write.err;
    const LineFigures figures = rig.StopSim();
    EXPECT_EQ(write.code, 1);
    EXPECT_THAT(write.err, HasSubstr("vqscribon-cli: cancelled."));
    EXPECT_THAT(write.err, Not(HasSubstr("ERROR On")));
    EXPECT_THAT(write.err, Not(HasSubstr("Project has been written")));
    // The clearing before the messages and the one on the cancel, each perhaps resent.
    EXPECT_GE(ClearCommands(rig, 1), 2);
    ExpectClearedThenWritable(rig);
    SoakRig::Report("cancel_with_noise_20_corrupt_every_3", figures,
                    "write cancelled, panel cleared again" +
                        std::string(testing::Test::HasFailure() ? ", FAILED" : ", next write verifies"));
}

// An error the clean-up reports after the cancel (C006) still reaches the user, though the
// transfer window has closed.
TEST(CancelOnAFaultyLineTest, ALostClearingSaysTheProjectInThePanelIsCorrupted) {
    SoakRig rig(SoakRig::System::kSinglePanel);
    const std::string tty = rig.StartSim({"--wire-speed"});
    ASSERT_FALSE(tty.empty());
    // The first clearing is answered; the clearing on the cancel, and its resend, are not.
    LineTap tap(tty, LineTap::ClearMemoryRepliesLostAfter(1));
    ASSERT_TRUE(tap.IsOpen());
    bool sent = false;
    const CliResult write = rig.RunWatching({"write", rig.Project()}, InterruptInMessages(sent), tap.Path());
    tap.Stop();
    ASSERT_TRUE(sent) << write.err;
    const LineFigures figures = rig.StopSim();
    EXPECT_EQ(write.code, 1);
    EXPECT_THAT(write.err, HasSubstr(kCorrupted));
    EXPECT_THAT(write.err, Not(HasSubstr("Project has been written")));
    EXPECT_EQ(tap.Dropped(), 2);
    EXPECT_EQ(ClearCommands(rig, 1), 3);
    // The panel did clear: only its answers were lost.
    ExpectClearedThenWritable(rig);
    SoakRig::Report("cancel_with_the_clearing_lost_twice", figures,
                    std::to_string(tap.Dropped()) + " clearing replies lost; write cancelled, C006" +
                        std::string(testing::Test::HasFailure() ? ", FAILED" : ", next write verifies"));
}

}  // namespace
}  // namespace vq::test
