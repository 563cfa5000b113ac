#include "TVQDeviceCommands.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "TVQCliHost.h"
#include "TVQCliProjectOpener.h"
#include "TVQCommandFiles.h"
#include "TVQConsoleWindows.h"
#include "TVQExitCode.h"
#include "TVQJsonProgress.h"
#include "TVQParallelPorts.h"
#include "TVQProgressBar.h"
#include "app/TVQBuiltInSimulator.h"
#include "app/TVQDocument.h"
#include "app/TVQLinkOpener.h"
#include "app/TVQPreflightCheck.h"
#include "app/TVQProjectDiff.h"
#include "app/TVQProjectOpener.h"
#include "app/TVQVersionModule.h"
#include "link/TVQCommTrace.h"
#include "model/TVQAtomicFile.h"
#include "model/TVQException.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"
#include "operations/TVQOperationStrings.h"
#include "operations/TVQPanelCommands.h"
#include "operations/TVQTransferLog.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

// The options, lookup, host and stream are kept as references and must outlive this object. The
// members are built in the order the header declares them: windows_ needs *bar_, and commands_,
// made last from links_ and windows_, is also destroyed first.
TVQDeviceCommands::TVQDeviceCommands(const TVQCliOptions& options, TVQPlcLookup& lookup, TVQCliHost& host,
                                     std::ostream& out)
    : options_(options),
      lookup_(lookup),
      host_(host),
      out_(out),
      // The JSON lines are the progress display then.
      bar_(std::make_unique<TVQProgressBar>(STDERR_FILENO, !options.quiet && !options.progressJson)),
      windows_(std::make_unique<TVQConsoleWindows>(out, *bar_, options.file)),
      links_(std::make_unique<TVQLinkOpener>(TVQLinkOpener::Options{options.baud, options.simStore})) {
    host_.SetProgressBar(bar_.get());
    commands_ = std::make_unique<TVQPanelCommands>(links_->Environment(lookup_, GetInstallDir()), *windows_);
    commands_->SetPortName(PortName(options));
    commands_->SetVersionText(TVQVersionModule::Text());
    commands_->SetPreflight(TVQPreflightCheck::Findings);
    // The transfer logs go where --trace says, and nowhere without it.
    commands_->SetLogPaths(options.trace, options.trace);
}

// The host holds a bare pointer to the bar. This body runs before the members are destroyed, so
// the host lets go while the bar still exists.
TVQDeviceCommands::~TVQDeviceCommands() { host_.SetProgressBar(nullptr); }

void TVQDeviceCommands::SetJsonProgress(TVQJsonProgress* json) {
    // Kept here as well as in the windows: Verify puts its differences there and Parallel passes
    // it to the runner.
    json_ = json;
    windows_->SetJsonProgress(json);
}

std::string TVQDeviceCommands::PortName(const TVQCliOptions& options) {
    if (!options.port.empty()) return options.port;
    // The remembered port is read only when the command line names none. The result is not empty
    // in any case, since COM1 stands in last.
    const std::string remembered = TVQSettings::Process().Port();
    return remembered.empty() ? "COM1" : remembered;
}

std::shared_ptr<TVQProject> TVQDeviceCommands::OpenProject() const {
    const auto document = TVQCliProjectOpener(options_, lookup_, &host_).Open();
    if (document == nullptr) return nullptr;
    // Shared ownership keeps the project alive after the local document is gone at the return.
    std::shared_ptr<TVQProject> project = document->Project();
    if (!TVQProjectOpener::PrepareForWork(*project)) return nullptr;
    return project;
}

std::unique_ptr<TVQProject> TVQDeviceCommands::DeviceProject(bool multi, int port) {
    auto project = std::make_unique<TVQProject>();
    // Without a multiplexer the port argument has no effect.
    if (!multi) {
        project->AddPanel(1);
        return project;
    }
    project->SetSystemType(TVQProject::kMultiPanel);
    TVQPanel& panel = project->AddPanel(1);
    // The port is set on the panel before the table takes its entry from that panel. For port 3,
    // panel 1 sits on port 3, and port 3 is also the current one.
    panel.SetPort(port);
    project->PortTable().SetEntry(panel);
    project->PortTable().SetCurrentPort(port);
    return project;
}

void TVQDeviceCommands::CheckTrace() const {
    if (options_.trace.empty()) return;
    const std::string reason = TVQCommandFiles::Unwritable(options_.trace);
    if (!reason.empty()) MessageBox(kUntracedText + options_.trace + ": " + reason + kUntracedEnd);
}

int TVQDeviceCommands::Finish(int code) {
    // Closes the progress line first, so that the messages below don't run into it.
    bar_->Finish();
    // Told once, and the command's outcome stands: the trace only watched it.
    if (const std::string failure = TVQCommTrace::TakeFailure(); !failure.empty())
        MessageBox(kTraceCutText + failure + kTraceCutEnd);
    // The simulator is saved whatever the code is, because the call stands first in the condition.
    // A failed save turns 0 into 1, but a code that already tells more stays: 3 from verify
    // remains 3.
    if (!links_->SaveSimulator() && code == kExitSuccess) return kExitFailed;
    return code;
}

std::unique_ptr<TVQParallelPorts> TVQDeviceCommands::Parallel() {
    auto ports = std::make_unique<TVQParallelPorts>(options_, links_->Environment(lookup_, GetInstallDir()),
                                                    &host_, out_, *bar_, json_);
    // A refusal left by LockSimulator is applied to the simulator ports only; the others run as
    // usual. It is empty when the lock was taken or wasn't needed.
    if (!simulatorRefusal_.empty()) {
        for (const std::string& port : options_.ports) {
            if (TVQBuiltInSimulator::IsSimulatorPort(port)) ports->Refuse(port, simulatorRefusal_);
        }
    }
    return ports;
}

bool TVQDeviceCommands::LockSimulator() {
    // A list with a single port doesn't count as several; PortName then decides, including the
    // remembered port and the COM1 default.
    const std::vector<std::string> ports =
        options_.ports.size() > 1 ? options_.ports : std::vector<std::string>{PortName(options_)};
    // Without a simulator port no lock is taken, so runs on real devices don't hold each other up.
    if (std::none_of(ports.begin(), ports.end(), TVQBuiltInSimulator::IsSimulatorPort)) return true;
    const std::string store =
        options_.simStore.empty() ? TVQBuiltInSimulator::DefaultStorePath() : options_.simStore;
    // The lock belongs to the memory file: a store "a.sim" is guarded by "a.sim.lock", so runs
    // with different stores can go on side by side. It is held by a member and so lasts as long as
    // this object.
    if (simulatorLock_.Acquire(store + ".lock")) return true;
    std::string text;
    // An error text means the lock file could not be made; an empty one means another run has it,
    // whose process number may be unknown.
    if (!simulatorLock_.ErrorText().empty()) {
        text = kSimulatorStoreText + store + " cannot be created (" + simulatorLock_.ErrorText() + ").";
    } else {
        const std::string holder = simulatorLock_.Holder();
        text = kSimulatorBusyText + store + " is held by " +
               (holder.empty() ? std::string("another process") : "process " + holder) + ".";
    }
    // On several ports the simulator's row fails, as a busy serial device's does.
    if (TVQParallelPorts::IsParallel(options_)) {
        // Returning true lets the other ports run; Parallel hands this text to the simulator's
        // port later.
        simulatorRefusal_ = std::move(text);
        return true;
    }
    MessageBox(text, "", MB_ICONSTOP);
    return false;
}

std::optional<TVQTransferLog> TVQDeviceCommands::ShortTrace() const {
    if (options_.trace.empty()) return std::nullopt;
    CheckTrace();
    // The caller must keep the result in a named variable until the command has ended, since the
    // trace is open only as long as it lives.
    return std::make_optional<TVQTransferLog>(options_.trace, true, TVQVersionModule::Text());
}

int TVQDeviceCommands::Info() {
    // Decided before ShortTrace, so this object's own trace isn't opened when the parallel runner
    // does the work.
    if (TVQParallelPorts::IsParallel(options_)) return Finish(Parallel()->Information());
    const std::optional<TVQTransferLog> trace = ShortTrace();
    return Finish(commands_->InformationWithoutProject() ? kExitSuccess : kExitFailed);
}

int TVQDeviceCommands::Write() {
    const auto project = OpenProject();
    // No panel has been touched yet, so there is nothing for Finish to close or save.
    if (project == nullptr) return kExitFailed;
    CheckTrace();
    if (TVQParallelPorts::IsParallel(options_)) {
        // Asked once for the project, before a runner is made and any port is started.
        if (!commands_->ReadyToWrite(*project)) return Finish(kExitFailed);
        return Finish(Parallel()->Write(*project));
    }
    return Finish(commands_->Write(*project) ? kExitSuccess : kExitFailed);
}

int TVQDeviceCommands::Read() {
    CheckTrace();
    // Refused before the panel is read, not after.
    if (TVQAtomicFile out(options_.file); !out.CanReplace()) {
        MessageBox(std::string(TVQDocument::kSaveFailedText) + "\n" + out.ErrorText(), "Error", MB_ICONSTOP);
        return Finish(kExitFailed);
    }
    // The question guards a project that would be replaced; a new file replaces none.
    std::error_code error;
    // The overload with an error code reports a failed lookup through error instead of throwing.
    if (!std::filesystem::exists(options_.file, error)) {
        // Answers the overwrite question with OK in advance; when the file exists the question is
        // left to be asked.
        host_.SkipQuestion(TVQOperationStrings::Text(TVQOperationStrings::kOverwriteQuestion), IDOK);
    }
    // Read takes a project as its starting point, and the command line has none, so it gets an
    // empty one.
    const TVQProject none;
    const std::shared_ptr<TVQProject> project = commands_->Read(none);
    if (project == nullptr) return Finish(kExitFailed);
    TVQLineWriter lines;
    // The whole text is built in memory first, and a failed read has already returned above, so
    // the file is written only with a complete project.
    project->Write(lines);
    TVQAtomicFile file(options_.file);
    if (!file.Write(lines.Text())) {
        MessageBox(std::string(TVQDocument::kSaveFailedText) + "\n" + file.ErrorText(), "Error", MB_ICONSTOP);
        return Finish(kExitFailed);
    }
    return Finish(kExitSuccess);
}

int TVQDeviceCommands::Verify() {
    const auto project = OpenProject();
    if (project == nullptr) return kExitFailed;
    CheckTrace();
    if (TVQParallelPorts::IsParallel(options_)) return Finish(Parallel()->Verify(*project));
    // Filled by Verify with what the panel holds; it may stay null, which is checked before the
    // comparison.
    std::shared_ptr<TVQProject> readBack;
    const TVQPanelCommands::VerifyResult result = commands_->Verify(*project, &readBack);
    if (result == TVQPanelCommands::VerifyResult::kFailed) return Finish(kExitFailed);
    if (result == TVQPanelCommands::VerifyResult::kSame) {
        // An empty list is still a list: the result line can then tell "compared and equal" from a
        // verify that failed before comparing.
        if (json_ != nullptr) json_->SetDifferences({});
        return Finish(kExitSuccess);
    }
    // Without a project read back there are no lines to show, yet the command still ends with 3,
    // because the result was neither failed nor the same.
    const std::vector<std::string> differences =
        readBack != nullptr ? TVQProjectDiff::Differences(*project, *readBack) : std::vector<std::string>();
    if (json_ != nullptr) {
        json_->SetDifferences(differences);
    } else {
        for (const std::string& line : differences) out_ << line << '\n';
    }
    return Finish(kExitDifferent);
}

int TVQDeviceCommands::Clear() {
    // No project file is needed to clear. With a multiplexer the panel is placed on its port 1.
    const auto project = DeviceProject(options_.multi, 1);
    if (TVQParallelPorts::IsParallel(options_)) return Finish(Parallel()->Clear(*project));
    const std::optional<TVQTransferLog> trace = ShortTrace();
    return Finish(commands_->Clear(*project) ? kExitSuccess : kExitFailed);
}

int TVQDeviceCommands::Firmware() {
    CheckTrace();
    // The panel's port comes from the options here and matters only with a multiplexer.
    const auto project = DeviceProject(options_.multi, options_.panelPort);
    return Finish(commands_->UpgradeFirmware(*project) ? kExitSuccess : kExitFailed);
}

int TVQDeviceCommands::MuxFirmware() {
    CheckTrace();
    // Built as a multi-panel project whatever the options say, because the multiplexer itself is
    // the device being upgraded.
    const auto project = DeviceProject(true, 1);
    return Finish(commands_->UpgradeMuxFirmware(*project) ? kExitSuccess : kExitFailed);
}

}  // namespace vq
