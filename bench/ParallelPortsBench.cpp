// Eight panels at once: eight vqscribon-sim --wire-speed on pseudo-terminals of their own,
// one vqscribon-cli writing the maximal project to all of them (--port given eight times),
// against a write to one of them alone in the same run; then one verify on all eight. The
// figure for each port is its write's time (from its own JSON result line) over the lone
// write's time (from that command's result line): both count from the command's start.
#include <benchmark/benchmark.h>

#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchInstallation.h"
#include "TimedProgram.h"
#include "sim/SimProcess.h"

namespace vq::bench {
namespace {

constexpr int kPorts = 8;

struct System {
    const char* file;
    int panels;
    std::vector<std::string> simArgs;
};

const System kPanels{"maximal-single.vqx", 1, {"--model", "4"}};
const System kMultiplexers{"maximal-mux.vqx", 5, {"--mux", "1=4,2=4,3=4,4=4,5=4"}};

std::string Scratch() { return BenchInstallation::Get().Scratch(); }

// The "seconds" of a JSON result line.
double SecondsOf(const std::string& line) {
    const std::size_t at = line.rfind("\"seconds\":");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + 10));
}

struct PortResult {
    std::string port;
    int exit = -1;
    double seconds = -1;
};

// The result lines of a run with --progress json: one per port (or the command's alone).
std::vector<PortResult> Results(const std::string& out, const std::vector<std::string>& ports) {
    std::vector<PortResult> results;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"type\":\"result\",", 0) != 0) continue;
        PortResult result;
        for (const std::string& port : ports) {
            if (line.find("\"port\":\"" + port + "\"") != std::string::npos &&
                line.find("\"port\":\"" + port + "\"") < line.find("\"result\":"))
                result.port = port;
        }
        const std::size_t exit = line.find("\"exit\":");
        result.exit = exit == std::string::npos ? -1 : std::stoi(line.substr(exit + 7));
        result.seconds = SecondsOf(line);
        results.push_back(result);
    }
    return results;
}

// vqscribon-cli --quiet --progress json on the ports, its stdout kept in out.
TimedProgram::Result RunCli(const std::vector<std::string>& ports, const std::vector<std::string>& command,
                            const std::string& out) {
    std::string line = "exec '" + BenchInstallation::Program("vqscribon-cli") + "' --quiet --progress json";
    for (const std::string& port : ports) line += " --port " + port;
    for (const std::string& word : command) line += " '" + word + "'";
    line += " > '" + out + "'";
    return TimedProgram::Run({"/bin/sh", "-c", line}, Scratch() + "/cli.err");
}

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

void ParallelWrite(benchmark::State& state, const System& system) {
    const std::string project = BenchInstallation::Get().WriteMaximalProject(system.panels, system.file);
    if (project.empty()) return state.SkipWithError("no maximal project");
    double worst = 0;
    double best = 1e9;
    double sum = 0;
    double ports = 0;
    double lone = 0;
    double same = 0;
    double load = 0;
    double iterations = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<test::SimProcess>> sims;
        std::vector<std::string> ttys;
        for (int n = 0; n < kPorts; ++n) {
            sims.push_back(std::make_unique<test::SimProcess>());
            std::vector<std::string> args = system.simArgs;
            args.push_back("--wire-speed");
            args.push_back("--quiet");
            ttys.push_back(sims.back()->Start(args, Scratch() + "/sim" + std::to_string(n) + ".log"));
            if (ttys.back().empty()) return state.SkipWithError("a simulator did not start");
        }
        const std::string out = Scratch() + "/parallel.out";
        if (RunCli({ttys[0]}, {"write", project}, out).exitCode != 0)
            return state.SkipWithError("the lone write failed");
        const std::vector<PortResult> alone = Results(out, {});
        if (alone.size() != 1 || alone[0].seconds <= 0)
            return state.SkipWithError("no result of the lone write");
        const TimedProgram::Result timed = RunCli(ttys, {"write", project}, out);
        if (timed.exitCode != 0) return state.SkipWithError("the write on eight ports failed");
        state.SetIterationTime(timed.wallSeconds);
        std::string ratios;
        for (const PortResult& port : Results(out, ttys)) {
            if (port.port.empty()) continue;
            const double ratio = port.seconds / alone[0].seconds;
            ratios += " " + std::to_string(ratio).substr(0, 5);
            worst = std::max(worst, ratio);
            best = std::min(best, ratio);
            sum += ratio;
            ports += 1;
        }
        if (RunCli(ttys, {"verify", project}, out).exitCode != 0)
            return state.SkipWithError("a verify was not same");
        for (const PortResult& port : Results(out, ttys)) same += port.port.empty() || port.exit != 0 ? 0 : 1;
        std::fprintf(stderr, "lone write %.2f s, each port over it:%s, load %.1f\n", alone[0].seconds,
                     ratios.c_str(), LoadAverage());
        lone += alone[0].seconds;
        load += LoadAverage();
        iterations += 1;
    }
    state.counters["lone_write_s"] = lone / iterations;
    state.counters["port_over_lone_worst"] = worst;
    state.counters["port_over_lone_mean"] = sum / ports;
    state.counters["port_over_lone_best"] = best;
    state.counters["ports_verified_same"] = same / iterations;
    state.counters["load_average"] = load / iterations;
}

void BM_EightPanelsAtOnce(benchmark::State& state) { ParallelWrite(state, kPanels); }
void BM_EightMultiplexersAtOnce(benchmark::State& state) { ParallelWrite(state, kMultiplexers); }

// Each iteration takes as long as three transfers on the wire.
BENCHMARK(BM_EightPanelsAtOnce)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_EightMultiplexersAtOnce)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace vq::bench
