// The windowed program's start, as a whole process on the offscreen platform: to its start
// screen, and to the configuration screen of a maximal five-panel project, each beside a
// bare Qt window started in the same run. The counters give what the program adds, in
// milliseconds, and the ratio to the bare window.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>

#include <string>
#include <vector>

#include "BenchInstallation.h"
#include "TimedProgram.h"

namespace vq::bench {
namespace {

const std::string& MaximalFile() {
    static const std::string path = BenchInstallation::Get().WriteMaximalProject(5, "maximal-window.vqx");
    return path;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Run(benchmark::State& state, const std::vector<std::string>& program) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string err = BenchInstallation::Get().Scratch() + "/window-start.err";
    std::vector<double> program_s;
    std::vector<double> bare_s;
    for (auto _ : state) {
        const TimedProgram::Result bare = TimedProgram::Run({VQ_BARE_QT_WINDOW}, err);
        const TimedProgram::Result run = TimedProgram::Run(program, err);
        if (bare.exitCode != 0 || run.exitCode != 0) {
            state.SkipWithError("a program did not end cleanly; see window-start.err");
            return;
        }
        bare_s.push_back(bare.wallSeconds);
        program_s.push_back(run.wallSeconds);
        state.SetIterationTime(run.wallSeconds);
    }
    const double bare = Median(bare_s);
    const double program_time = Median(program_s);
    state.counters["bare_ms"] = bare * 1000;
    state.counters["program_ms"] = program_time * 1000;
    state.counters["added_ms"] = (program_time - bare) * 1000;
    state.counters["ratio"] = bare > 0 ? program_time / bare : 0;
}

void BM_StartToTheStartScreen(benchmark::State& state) {
    Run(state, {VQ_STAGE_DIR "/bin/vqscribon", "--exit-when-ready"});
}
BENCHMARK(BM_StartToTheStartScreen)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_StartToAMaximalProjectsScreen(benchmark::State& state) {
    Run(state, {VQ_STAGE_DIR "/bin/vqscribon", "--exit-when-ready", MaximalFile()});
}
BENCHMARK(BM_StartToAMaximalProjectsScreen)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vq::bench
