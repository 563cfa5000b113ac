// The commands that talk to a panel or a multiplexer: info, write, read, verify, clear,
// firmware and mux-firmware, on a serial port, a device path or the built-in simulator.
// They run the panel commands of the project window with the console's windows; each
// returns its exit code.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

#include "TVQCliOptions.h"
#include "operations/TVQTransferLog.h"
#include "platform/FileLock.h"

namespace vq {

class TVQCliHost;
class TVQConsoleWindows;
class TVQJsonProgress;
class TVQLinkOpener;
class TVQParallelPorts;
class TVQPanelCommands;
class TVQPlcLookup;
class TVQProgressBar;
class TVQProject;

class TVQDeviceCommands {
public:
    // Around the trace file and the reason.
    static constexpr const char* kUntracedText = "vqscribon-cli: the trace file cannot be written (";
    static constexpr const char* kUntracedEnd = "); no trace is written.";
    // Around the trace file and the reason of a write to it that failed.
    static constexpr const char* kTraceCutText = "vqscribon-cli: the trace could not be written in full (";
    static constexpr const char* kTraceCutEnd = "); it ends there.";

    TVQDeviceCommands(const TVQCliOptions& options, TVQPlcLookup& lookup, TVQCliHost& host,
                      std::ostream& out);
    ~TVQDeviceCommands();
    TVQDeviceCommands(const TVQDeviceCommands&) = delete;
    TVQDeviceCommands& operator=(const TVQDeviceCommands&) = delete;

    // With --progress json: the progress, the panel information and the differences go
    // there (the caller writes its result line).
    void SetJsonProgress(TVQJsonProgress* json);

    int Info();
    int Write();
    int Read();
    int Verify();
    int Clear();
    int Firmware();
    int MuxFirmware();

    // The port of the command line, else the user's remembered one, else COM1.
    static std::string PortName(const TVQCliOptions& options);

    // Held for the whole command when it uses the built-in simulator, so that no other run
    // shares its memory; false (said) when another run holds it or its lock file cannot be
    // made. On several ports only the simulator's port fails then, and this is true.
    bool LockSimulator();
    static constexpr const char* kSimulatorBusyText =
        "vqscribon-cli: the built-in simulator is in use by another run: its memory ";
    static constexpr const char* kSimulatorStoreText = "vqscribon-cli: the built-in simulator's memory ";

private:
    // The project file, opened and bound as the project window holds it; null (reported)
    // when it cannot be used.
    std::shared_ptr<TVQProject> OpenProject() const;
    // A project holding what a command without a project file needs: one panel, or a
    // multiplexer with the panel on the given port.
    static std::unique_ptr<TVQProject> DeviceProject(bool multi, int port);
    // Says so when --trace names a file that cannot be written; the command goes on.
    void CheckTrace() const;
    // The byte trace of info and clear, which the windows run without one: open while
    // held, none without --trace.
    std::optional<TVQTransferLog> ShortTrace() const;
    // Keeps the simulated panel's memory; a failure fails the command.
    int Finish(int code);
    // The runner of a command on several ports at once.
    std::unique_ptr<TVQParallelPorts> Parallel();

    const TVQCliOptions& options_;
    TVQPlcLookup& lookup_;
    TVQCliHost& host_;
    std::ostream& out_;
    std::unique_ptr<TVQProgressBar> bar_;
    std::unique_ptr<TVQConsoleWindows> windows_;
    std::unique_ptr<TVQLinkOpener> links_;
    std::unique_ptr<TVQPanelCommands> commands_;
    TVQJsonProgress* json_ = nullptr;
    FileLock simulatorLock_;
    // Why the simulator's port of a run on several ports cannot run; empty when it can.
    std::string simulatorRefusal_;
};

}  // namespace vq
