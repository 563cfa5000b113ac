// Write and read of the maximal single-panel project (9600 baud) and of a five-panel
// multiplexer project (38400 baud) by vqscribon-cli against vqscribon-sim --wire-speed
// over a pseudo-terminal. The figure is the program's wall time over the time the bytes
// of the frames actually exchanged (from the program's byte trace) need on the wire at
// 10 bits a byte; the host CPU time is the program's own (wait4), per exchange. A station
// that writes eight multiplexers at once (eight programs, one per port) is timed against
// a lone write beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchInstallation.h"
#include "TransferRun.h"

namespace vq::bench {
namespace {

using System = TransferRun::System;

const System kSinglePanel{"maximal-single.vqx", 1, {"--model", "4"}, 9600};
const System kMultiplexer{"maximal-mux.vqx", 5, {"--mux", "1=4,2=4,3=4,4=4,5=4"}, 38400};
// Ports written at once.
constexpr int kPorts = 8;

// What the timed runs add up to.
struct Totals {
    double wall = 0;
    double cpu = 0;
    double runs = 0;
};

struct Commands {
    std::vector<std::string> write;
    std::vector<std::string> read;  // empty when only the write is timed
    std::string readBack;
};

Commands CommandsFor(const std::string& project, bool read) {
    Commands commands;
    commands.readBack = TransferRun::Scratch() + "/read.vqx";
    commands.write = {"write", project};
    if (read) commands.read = {"read", commands.readBack};
    return commands;
}

// One run on a fresh device: the write, then the read when there is one (into a new file,
// so there is no question to answer). The last command's result.
TimedProgram::Result RunOnce(TransferRun& run, const Commands& commands, const std::string& trace = {}) {
    if (!run.StartDevice()) return {};
    TimedProgram::Result result = run.Run(commands.write, commands.read.empty() ? trace : std::string());
    if (result.exitCode != 0 || commands.read.empty()) return result;
    std::filesystem::remove(commands.readBack);
    return run.Run(commands.read, trace);
}

// The frames are the same in every run: one traced run counts them, untimed, since the
// trace costs the program time of its own.
bool CountWire(const System& system, const Commands& commands, TransferRun::Wire& wire) {
    const std::string trace = TransferRun::Scratch() + "/trace.txt";
    TransferRun counting(system);
    if (RunOnce(counting, commands, trace).exitCode != 0) return false;
    wire = counting.Count(trace);
    return true;
}

// What starting the program and opening the project cost without a device.
double StartUpCpu(const std::string& project) {
    return TimedProgram::Run({BenchInstallation::Program("vqscribon-cli"), "--quiet", "show", project},
                             TransferRun::Scratch() + "/cli.err")
        .cpuSeconds;
}

void Report(benchmark::State& state, const TransferRun::Wire& wire, const Totals& totals, double startUpCpu) {
    state.counters["wire_s"] = wire.seconds;
    state.counters["bytes"] = wire.bytes;
    state.counters["exchanges"] = wire.exchanges;
    state.counters["over_wire"] = totals.wall / totals.runs / wire.seconds;
    // The time-outs the sequence itself waits out are not the program's cost.
    state.counters["over_wire_and_waits"] = totals.wall / totals.runs / (wire.seconds + wire.waits);
    state.counters["cpu_us_per_exchange"] = totals.cpu / totals.runs / wire.exchanges * 1e6;
    state.counters["start_cpu_ms"] = startUpCpu * 1e3;
    state.counters["cpu_us_per_exchange_after_start"] =
        (totals.cpu / totals.runs - startUpCpu) / wire.exchanges * 1e6;
    state.counters["cpu_share"] = totals.cpu / totals.wall;
}

void Transfer(benchmark::State& state, const System& system, bool read) {
    const std::string project = BenchInstallation::Get().WriteMaximalProject(system.panels, system.file);
    if (project.empty()) return state.SkipWithError("no maximal project");
    const Commands commands = CommandsFor(project, read);
    TransferRun::Wire wire;
    if (!CountWire(system, commands, wire)) return state.SkipWithError("the counting run failed");
    Totals totals;
    for (auto _ : state) {
        TransferRun run(system);
        const TimedProgram::Result timed = RunOnce(run, commands);
        if (timed.exitCode != 0) return state.SkipWithError("a timed run failed");
        state.SetIterationTime(timed.wallSeconds);
        totals.wall += timed.wallSeconds;
        totals.cpu += timed.cpuSeconds;
        totals.runs += 1;
    }
    Report(state, wire, totals, StartUpCpu(project));
}

// The middle (of an even count the mean of the two middle values), the least, the most.
struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};

Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    spread.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    spread.least = values.front();
    spread.most = values.back();
    return spread;
}

double MeanOf(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Eight writes at once, each on a fresh simulator of its own; their results.
std::vector<TimedProgram::Result> WriteOnEveryPort(const Commands& commands) {
    std::vector<std::unique_ptr<TransferRun>> ports;
    std::vector<TimedProgram::Launch> launches;
    for (int port = 0; port < kPorts; ++port) {
        ports.push_back(std::make_unique<TransferRun>(kMultiplexer));
        if (!ports.back()->StartDevice()) return {};
        launches.push_back(ports.back()->Launch(commands.write, {}, "cli-" + std::to_string(port) + ".err"));
    }
    return TimedProgram::RunTogether(launches);
}

// Each iteration: a lone write, then eight at once; every port's wall time over the lone
// write's of the same iteration.
void BM_WriteMultiplexerEightPorts(benchmark::State& state) {
    const std::string project = BenchInstallation::Get().WriteMaximalProject(kMultiplexer.panels, kMultiplexer.file);
    if (project.empty()) return state.SkipWithError("no maximal project");
    const Commands commands = CommandsFor(project, false);
    TransferRun::Wire wire;
    if (!CountWire(kMultiplexer, commands, wire)) return state.SkipWithError("the counting run failed");
    std::vector<double> lone;
    std::vector<double> overLone;
    double cpu = 0;
    for (auto _ : state) {
        TransferRun alone(kMultiplexer);
        const TimedProgram::Result single = RunOnce(alone, commands);
        if (single.exitCode != 0) return state.SkipWithError("the lone write failed");
        const std::vector<TimedProgram::Result> together = WriteOnEveryPort(commands);
        if (together.size() != static_cast<std::size_t>(kPorts)) return state.SkipWithError("a simulator did not start");
        double slowest = 0;
        for (const TimedProgram::Result& port : together) {
            if (port.exitCode != 0) return state.SkipWithError("a write of the eight failed");
            overLone.push_back(port.wallSeconds / single.wallSeconds);
            slowest = std::max(slowest, port.wallSeconds);
            cpu += port.cpuSeconds;
        }
        lone.push_back(single.wallSeconds);
        state.SetIterationTime(slowest);
    }
    const Spread spread = SpreadOf(overLone);
    state.counters["wire_s"] = wire.seconds;
    state.counters["exchanges"] = wire.exchanges;
    state.counters["ports"] = kPorts;
    state.counters["lone_over_wire"] = MeanOf(lone) / wire.seconds;
    state.counters["over_lone_median"] = spread.median;
    state.counters["over_lone_least"] = spread.least;
    state.counters["over_lone_most"] = spread.most;
    state.counters["over_lone_mean"] = MeanOf(overLone);
    state.counters["cpu_us_per_exchange"] = cpu / static_cast<double>(overLone.size()) / wire.exchanges * 1e6;
}

void BM_WriteSinglePanel(benchmark::State& state) { Transfer(state, kSinglePanel, false); }
void BM_ReadSinglePanel(benchmark::State& state) { Transfer(state, kSinglePanel, true); }
void BM_WriteMultiplexer(benchmark::State& state) { Transfer(state, kMultiplexer, false); }
void BM_ReadMultiplexer(benchmark::State& state) { Transfer(state, kMultiplexer, true); }

// Each run takes as long as the wire: a few iterations are enough.
BENCHMARK(BM_WriteSinglePanel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ReadSinglePanel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_WriteMultiplexer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ReadMultiplexer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_WriteMultiplexerEightPorts)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace vq::bench
