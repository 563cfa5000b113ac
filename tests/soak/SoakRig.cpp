/*
 * Runs the command-line program against a simulated panel and turns the simulator's log into fault
 * counts. The constructor writes the project file into a temporary folder, StartSim launches a
 * simulator there and remembers its tty, and Run and RunWatching use that tty unless given
 * another. StopSim ends the simulator, forgets the tty and counts the log of that run. The store
 * file stays in the folder between runs, so a later simulator starts from the panel memory an
 * earlier one left.
 */
#include "SoakRig.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "files/MaximalProject.h"

namespace vq::test {

const char* const SoakRig::kWritten = "Project has been written to the panel successfully.\n";
const char* const SoakRig::kWrittenMulti =
    "Project has been written to the multiplexer and panel(s) successfully.\n";
const char* const SoakRig::kSame = "Project file on PC is same as the \nproject loaded in the panel\n";
const char* const SoakRig::kTimeOut =
    "Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup Mode, press the up and "
    "down arrow keys\nsimultaneously.\n";
const char* const SoakRig::kChecksum = "Error C008: Checksum error\n";

namespace {

const std::string kStage = VQ_STAGE_DIR;

// The project files are the same for every case: made once.
const std::string& MaximalFileText(SoakRig::System system) {
    // Built on the first request for this size and kept for the process. When the driver module
    // yields no attribute bytes the text stays empty and no project is built.
    static const std::string single = [] {
        const TVQPlcAttributes plc = MaximalProject::IdecPlc(kStage + "/dll/VQSeriesText_Tolvane.dll");
        return plc.Bytes().empty() ? std::string() : MaximalProject::FileText(*MaximalProject::Build(1, plc));
    }();
    static const std::string five = [] {
        const TVQPlcAttributes plc = MaximalProject::IdecPlc(kStage + "/dll/VQSeriesText_Tolvane.dll");
        return plc.Bytes().empty() ? std::string() : MaximalProject::FileText(*MaximalProject::Build(5, plc));
    }();
    return system == SoakRig::System::kSinglePanel ? single : five;
}

bool Contains(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

}  // namespace

// cli_ is built from the path of folder_, so folder_ has to stay declared before it in the class.
SoakRig::SoakRig(System system) : system_(system), cli_(folder_.Path()) {
    project_ = folder_.File("maximal.vqx");
    store_ = folder_.File("panel.store");
    WriteWhole(project_, MaximalFileText(system));
}

SoakRig::~SoakRig() {
    if (sim_) StopSim();
}

// A simulator still running is stopped first and its figures are discarded, because both runs
// would use the same store file.
std::string SoakRig::StartSim(const std::vector<std::string>& faults) {
    if (sim_) StopSim();
    std::vector<std::string> args{"--store", store_};
    if (system_ == System::kSinglePanel) {
        args.insert(args.end(), {"--model", std::to_string(MaximalProject::kModel)});
    } else {
        const std::string m = std::to_string(MaximalProject::kModel);
        args.insert(args.end(), {"--mux", "1=" + m + ",2=" + m + ",3=" + m + ",4=" + m + ",5=" + m});
    }
    args.insert(args.end(), faults.begin(), faults.end());
    // Each run gets a log of its own, sim-1.log, then sim-2.log, so StopSim counts the lines of
    // one run only.
    log_ = folder_.File("sim-" + std::to_string(++simRuns_) + ".log");
    sim_ = std::make_unique<SimProcess>();
    tty_ = sim_->Start(args, log_);
    return tty_;
}

LineFigures SoakRig::StopSim() {
    LineFigures figures;
    if (!sim_) return figures;
    // The simulator is ended before its log is read, so that the log is complete when counted.
    sim_->Stop();
    sim_.reset();
    tty_.clear();
    std::istringstream log(ReadWhole(log_));
    for (std::string line; std::getline(log, line);) {
        // An unheard command is counted apart and skips the rest, so it never adds to frames or to
        // the faults.
        if (Contains(line, " baud ignored")) {
            ++figures.unheard;
            continue;
        }
        if (!Contains(line, " -> ")) continue;
        ++figures.frames;
        figures.last = line;
        // The marks are tested independently: a line carrying both a corrupted and a stray-bytes
        // mark adds one frame but two faults.
        if (Contains(line, "[reply dropped]")) ++figures.dropped;
        if (Contains(line, "[checksum corrupted]")) ++figures.corrupted;
        if (Contains(line, " stray bytes]")) ++figures.padded;
    }
    return figures;
}

// The options go in front of the caller's arguments. Without an explicit tty a simulator must be
// running, since StopSim clears tty_.
CliResult SoakRig::Run(const std::vector<std::string>& args, const std::string& tty) const {
    std::vector<std::string> all{"--quiet", "--yes", "--port", tty.empty() ? tty_ : tty};
    all.insert(all.end(), args.begin(), args.end());
    return cli_.Run(all);
}

CliResult SoakRig::RunWatching(const std::vector<std::string>& args, const CliWatch& watch,
                               const std::string& tty) const {
    std::vector<std::string> all{"--yes", "--port", tty.empty() ? tty_ : tty};
    all.insert(all.end(), args.begin(), args.end());
    return cli_.RunOnTerminalWatching(all, watch);
}

// If the write fails, its result is returned in place of a verify's, so a caller sees the first
// failing step. Both ways out stop the simulator.
CliResult SoakRig::CleanVerify(bool writeFirst) {
    StartSim();
    if (writeFirst) {
        const CliResult write = Run({"write", project_});
        if (write.code != 0) {
            StopSim();
            return write;
        }
    }
    const CliResult verify = Run({"verify", project_});
    StopSim();
    return verify;
}

int SoakRig::Scale() {
    const char* text = std::getenv("VQ_SOAK_SCALE");
    // atoi gives 0 for text that is no number, so "abc", "0" and "-3" all end as scale 1.
    const int scale = text != nullptr ? std::atoi(text) : 1;
    return scale > 0 ? scale : 1;
}

void SoakRig::Report(const std::string& what, const LineFigures& figures, const std::string& outcome) {
    std::cout << "[soak] " << what << ": frames " << figures.frames << ", faults " << figures.Faults()
              << " (dropped " << figures.dropped << ", corrupted " << figures.corrupted << ", padded "
              << figures.padded << "), unheard " << figures.unheard << " -> " << outcome << std::endl;
}

}  // namespace vq::test
