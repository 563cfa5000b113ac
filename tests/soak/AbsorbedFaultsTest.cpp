// Faults that one resend per exchange absorbs: the maximal project is written, read back
// and verified through a faulty line as often as VQ_SOAK_SCALE says, every operation ends
// as on a clean line, and a clean line then finds the same project in the panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoakRig.h"

namespace vq::test {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::IsEmpty;

struct AbsorbedCase {
    const char* name;
    SoakRig::System system;
    std::vector<std::string> faults;  // the simulator's options
    int lateEvery = 0;                // with a tap: every k-th reply late by lateBy
    std::chrono::milliseconds lateBy{0};
};

void PrintTo(const AbsorbedCase& c, std::ostream* os) { *os << c.name; }

class AbsorbedFaultsTest : public testing::TestWithParam<AbsorbedCase> {};

TEST_P(AbsorbedFaultsTest, WriteReadVerifyEndAsOnACleanLine) {
    const AbsorbedCase& c = GetParam();
    SoakRig rig(c.system);
    ASSERT_NE(ReadWhole(rig.Project()), "") << "the IDEC module did not give its attributes";
    const bool multi = c.system == SoakRig::System::kFivePanels;
    const std::string tty = rig.StartSim(c.faults);
    ASSERT_FALSE(tty.empty());
    const std::string readBack = rig.File("read.vqx");
    int late = 0;
    int tapped = 0;

    // The tap, when there is one, counts replies from each program run's start.
    auto run = [&](const std::vector<std::string>& args) {
        if (c.lateEvery == 0) return rig.Run(args);
        LineTap tap(tty, LineTap::EveryKthLate(c.lateEvery, c.lateBy));
        EXPECT_TRUE(tap.IsOpen());
        CliResult result = rig.Run(args, tap.Path());
        tap.Stop();
        late += tap.Delayed();
        tapped += tap.Replies();
        return result;
    };

    for (int round = 1; round <= SoakRig::Scale(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const CliResult write = run({"write", rig.Project()});
        ASSERT_EQ(write.code, 0) << write.err;
        EXPECT_EQ(write.err, multi ? SoakRig::kWrittenMulti : SoakRig::kWritten);

        std::filesystem::remove(readBack);
        const CliResult read = run({"read", readBack});
        ASSERT_EQ(read.code, 0) << read.err;
        EXPECT_THAT(read.err, HasSubstr(multi ? "Project has been read from the multiplexer and panel(s) "
                                                "successfully.\n"
                                              : "Project has been read from the panel successfully.\n"));
        // Nothing of the project is lost or changed on the way back.
        EXPECT_TRUE(ReadWhole(readBack) == ReadWhole(rig.Project()));

        const CliResult verify = run({"verify", rig.Project()});
        EXPECT_EQ(verify.code, 0) << verify.err << verify.out;
        EXPECT_THAT(verify.err, HasSubstr(SoakRig::kSame));
        EXPECT_THAT(verify.out, IsEmpty());
    }
    LineFigures figures = rig.StopSim();
    // The line did what the case says: this is a run with faults, not a clean one.
    if (c.lateEvery == 0) {
        EXPECT_GT(figures.Faults(), 0);
    } else {
        EXPECT_GT(late, 0);
    }

    const CliResult clean = rig.CleanVerify(false);
    EXPECT_EQ(clean.code, 0) << clean.err << clean.out;

    std::string outcome = "write, read and verify x" + std::to_string(SoakRig::Scale()) +
                          (testing::Test::HasFailure() ? " FAILED" : " correct") + ", clean verify " +
                          std::to_string(clean.code);
    if (c.lateEvery != 0)
        outcome = std::to_string(late) + " of " + std::to_string(tapped) + " replies late; " + outcome;
    SoakRig::Report(c.name, figures, outcome);
}

std::vector<std::string> Opt(std::initializer_list<std::string> items) { return items; }

// Rates: the stray bytes up to the allowance of 100; every second reply damaged (each
// exchange then resent once) down to rarely; lost replies cost a read time-out each, so
// they are rarer; late replies just under the 2.51 s a byte may take to come.
INSTANTIATE_TEST_SUITE_P(
    LineFaults, AbsorbedFaultsTest,
    testing::Values(
        AbsorbedCase{"noise_1", SoakRig::System::kSinglePanel, Opt({"--noise", "1"})},
        AbsorbedCase{"noise_37", SoakRig::System::kSinglePanel, Opt({"--noise", "37"})},
        AbsorbedCase{"noise_100_five_panels", SoakRig::System::kFivePanels, Opt({"--noise", "100"})},
        AbsorbedCase{"corrupt_every_2", SoakRig::System::kSinglePanel, Opt({"--corrupt-every", "2"})},
        AbsorbedCase{"corrupt_every_13", SoakRig::System::kSinglePanel, Opt({"--corrupt-every", "13"})},
        AbsorbedCase{"corrupt_every_97_five_panels", SoakRig::System::kFivePanels,
                     Opt({"--corrupt-every", "97"})},
        AbsorbedCase{"drop_every_149", SoakRig::System::kSinglePanel, Opt({"--drop-every", "149"})},
        AbsorbedCase{"drop_every_997_five_panels", SoakRig::System::kFivePanels,
                     Opt({"--drop-every", "997"})},
        // Both periods even: a damaged reply is never followed by a lost one.
        AbsorbedCase{"mixed_noise_60_corrupt_every_8_drop_every_250", SoakRig::System::kSinglePanel,
                     Opt({"--noise", "60", "--corrupt-every", "8", "--drop-every", "250"})},
        AbsorbedCase{"late_2300ms_every_150", SoakRig::System::kSinglePanel, {}, 150, 2300ms}),
    [](const testing::TestParamInfo<AbsorbedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test
