// Write and read of the maximal single-panel project (9600 baud) and of a five-panel
// multiplexer project (38400 baud) by vqscribon-cli against vqscribon-sim --wire-speed
// over a pseudo-terminal. The figure is the program's wall time over the time the bytes
// of the frames actually exchanged (from the program's byte trace) need on the wire at
// 10 bits a byte; the host CPU time is the program's own (wait4), per exchange.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchInstallation.h"
#include "TransferRun.h"

namespace vq::bench {
namespace {

using System = TransferRun::System;

const System kSinglePanel{"maximal-single.vqx", 1, {"--model", "4"}, 9600};
const System kMultiplexer{"maximal-mux.vqx", 5, {"--mux", "1=4,2=4,3=4,4=4,5=4"}, 38400};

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

void BM_WriteSinglePanel(benchmark::State& state) { Transfer(state, kSinglePanel, false); }
void BM_ReadSinglePanel(benchmark::State& state) { Transfer(state, kSinglePanel, true); }
void BM_WriteMultiplexer(benchmark::State& state) { Transfer(state, kMultiplexer, false); }
void BM_ReadMultiplexer(benchmark::State& state) { Transfer(state, kMultiplexer, true); }

// Each run takes as long as the wire: a few iterations are enough.
BENCHMARK(BM_WriteSinglePanel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ReadSinglePanel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_WriteMultiplexer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ReadMultiplexer)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace vq::bench
