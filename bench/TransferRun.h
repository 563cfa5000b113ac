// One transfer setting: vqscribon-sim --wire-speed on a pseudo-terminal of its own, and
// vqscribon-cli runs against it, timed; a traced run's frames counted at 10 bits a byte.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TimedProgram.h"
#include "sim/SimProcess.h"

namespace vq::bench {

class TransferRun {
public:
    // The device and the project that goes to it.
    struct System {
        const char* file;
        int panels;
        std::vector<std::string> simArgs;
        double baud;
    };

    // The frames a run exchanged, from the program's byte trace.
    struct Wire {
        double seconds = 0;  // at 10 bits a byte
        double waits = 0;    // the read time-outs of commands nobody answers
        double exchanges = 0;
        double bytes = 0;
    };

    explicit TransferRun(const System& system) : system_(system) {}

    // Starts a fresh simulator (empty memory); false when it did not start.
    bool StartDevice();
    // vqscribon-cli --quiet --port <the device> [--trace trace] command..., timed.
    TimedProgram::Result Run(const std::vector<std::string>& command,
                             const std::string& trace = std::string());
    // The same, to be started with others (its stderr in errName in the scratch folder).
    TimedProgram::Launch Launch(const std::vector<std::string>& command, const std::string& trace,
                                const std::string& errName) const;
    // What a run traced into trace exchanged.
    Wire Count(const std::string& trace) const;

    static std::string Scratch();

private:
    static double TimeOutSeconds();

    const System& system_;
    std::unique_ptr<test::SimProcess> sim_;
    std::string tty_;
};

}  // namespace vq::bench
