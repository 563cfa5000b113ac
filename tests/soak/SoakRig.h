// What every soak case needs: the maximal project, the panel memory kept in a store file
// across simulator runs (a faulty line, then a clean one on the same panel), the staged
// program run against the simulator's tty, and the figures counted from the simulator's log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LineTap.h"
#include "e2e/CliProcess.h"
#include "sim/SimProcess.h"

namespace vq::test {

// What the simulator's log says about one of its runs.
struct LineFigures {
    int frames = 0;     // commands answered or left unanswered, resends included
    int dropped = 0;    // replies lost on the line
    int corrupted = 0;  // replies sent with a wrong checksum
    int padded = 0;     // replies sent after stray bytes
    int unheard = 0;    // commands sent at a speed the device does not listen at
    std::string last;   // the log line of the last command answered
    int Faults() const { return dropped + corrupted + padded; }
};

class SoakRig {
public:
    enum class System { kSinglePanel, kFivePanels };

    static const char* const kWritten;
    static const char* const kWrittenMulti;
    static const char* const kSame;
    static const char* const kTimeOut;   // C009 without the port prefix
    static const char* const kChecksum;  // C008 without the port prefix

    explicit SoakRig(System system);
    ~SoakRig();
    SoakRig(const SoakRig&) = delete;
    SoakRig& operator=(const SoakRig&) = delete;

    System GetSystem() const { return system_; }
    // The maximal project's file.
    const std::string& Project() const { return project_; }
    std::string File(const std::string& name) const { return folder_.File(name); }

    // Starts vqscribon-sim on the rig's panel memory with the fault options given; its tty.
    std::string StartSim(const std::vector<std::string>& faults = {});
    // Stops it (the memory saved) and counts its log.
    LineFigures StopSim();

    // The program on the simulator's tty, or on `tty` when given: --quiet --yes --port ... args.
    CliResult Run(const std::vector<std::string>& args, const std::string& tty = std::string()) const;
    // The same on a terminal with its progress display, watched while it runs.
    CliResult RunWatching(const std::vector<std::string>& args, const CliWatch& watch,
                          const std::string& tty = std::string()) const;

    // A clean line on the same panel memory: the project written if asked, then verified.
    // Returns the verify's result.
    CliResult CleanVerify(bool writeFirst);

    // How many rounds a case runs: VQ_SOAK_SCALE, 1 when unset.
    static int Scale();
    // One line of figures on stdout, the soak's report.
    static void Report(const std::string& what, const LineFigures& figures, const std::string& outcome);

    // The port prefix of an error on a directly connected panel or multiplexer port k.
    static std::string Port(int k) {
        return k == 0 ? "ERROR On COM Port. " : "ERROR On Port " + std::to_string(k) + ". ";
    }

private:
    System system_;
    TempFolder folder_;
    CliProcess cli_;
    std::string project_;
    std::string store_;
    std::unique_ptr<SimProcess> sim_;
    std::string tty_;
    std::string log_;
    int simRuns_ = 0;
};

}  // namespace vq::test
