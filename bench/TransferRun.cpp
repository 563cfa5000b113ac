/*
 * Starts a simulator, builds and times vqscribon-cli command lines against its terminal, and turns
 * a run's byte trace into seconds on the line. StartDevice has to succeed before Run or Launch,
 * because it sets the terminal name that both put after --port. The System is held by reference,
 * so it must outlive this object.
 */
#include "TransferRun.h"

#include "BenchInstallation.h"
#include "WireTrace.h"
#include "link/TVQXComm.h"

namespace vq::bench {

bool TransferRun::StartDevice() {
    sim_ = std::make_unique<test::SimProcess>();
    std::vector<std::string> args = system_.simArgs;
    args.push_back("--wire-speed");
    tty_ = sim_->Start(args, Scratch() + "/sim.log");
    return !tty_.empty();
}

TimedProgram::Result TransferRun::Run(const std::vector<std::string>& command, const std::string& trace) {
    const TimedProgram::Launch launch = Launch(command, trace, "cli.err");
    return TimedProgram::Run(launch.argv, launch.errPath);
}

TimedProgram::Launch TransferRun::Launch(const std::vector<std::string>& command, const std::string& trace,
                                         const std::string& errName) const {
    TimedProgram::Launch launch;
    launch.argv = {BenchInstallation::Program("vqscribon-cli"), "--quiet", "--port", tty_};
    if (!trace.empty()) launch.argv.insert(launch.argv.end(), {"--trace", trace});
    // The command goes last, so --trace stands among the options before it.
    launch.argv.insert(launch.argv.end(), command.begin(), command.end());
    launch.errPath = Scratch() + "/" + errName;
    return launch;
}

TransferRun::Wire TransferRun::Count(const std::string& trace) const {
    const WireTrace counted(trace);
    Wire wire;
    // Ten bits a byte: 960 bytes at 9600 baud make 1 second.
    wire.seconds = static_cast<double>(counted.Bytes()) * 10.0 / system_.baud;
    wire.waits = static_cast<double>(counted.Unanswered()) * TimeOutSeconds();
    wire.exchanges = static_cast<double>(counted.Commands());
    wire.bytes = static_cast<double>(counted.Bytes());
    return wire;
}

std::string TransferRun::Scratch() { return BenchInstallation::Get().Scratch(); }

// A command the device does not answer costs the read time-out; the sequence asks for it.
double TransferRun::TimeOutSeconds() {
    const TVQTimeouts& t = TVQXComm::kNormalTimeouts;
    // The time-out for reading one byte, from milliseconds to seconds: 500 + 100 would give 0.6.
    return (t.readTotalConstant + t.readTotalMultiplier) / 1000.0;
}

}  // namespace vq::bench
