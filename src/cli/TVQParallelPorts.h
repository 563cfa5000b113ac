// write, verify, clear and info on several ports at once (--port A --port B ..., or
// --ports A,B,...). Every port runs as a job of its own (TVQParallelPortJob): its own
// worker, link and speed, its messages named by the port. The main thread is the window
// thread of every job: it pumps them all, answering their boxes and driver module calls,
// and draws a progress line per port on a terminal. Each port's results (the information's
// lines, the verify's differences) are printed with the port in front as it ends, then a
// summary table:
//   PORT<TAB>EXIT<TAB>SECONDS<TAB>MESSAGE
// With --progress json the lines of each port carry "port", each port ends with its own
// result line (with "seconds"), and the command's result line lists the ports.
// The exit code is the worst of the ports': a failure (1) beats a difference (3), which
// beats success (0).
//
// Ports are held exclusively: a serial device by the open of its link (TIOCEXCL and an
// flock on the device, which holds against root too), the built-in simulator by a lock
// on its memory's file for the whole command (TVQDeviceCommands::LockSimulator).
#pragma once

#include <condition_variable>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TVQCliOptions.h"
#include "TVQParallelPortJob.h"
#include "operations/TVQOperationEnvironment.h"

namespace vq {

class TVQCliHost;
class TVQJsonProgress;
class TVQProgressBar;
class TVQProject;

class TVQParallelPorts {
public:
    static constexpr const char* kCommandsText =
        "vqscribon-cli: several ports at once are for write, verify, clear and info.";
    static constexpr const char* kTraceText =
        "vqscribon-cli: --trace takes one port: the byte traces of several links would mix in one file.";
    static constexpr const char* kSummaryHeading = "PORT\tEXIT\tSECONDS\tMESSAGE";

    // host: the command line's, whose record of the boxes shown the ports keep out of (null:
    // none to keep out of); json: the command's JSON lines (null without --progress json).
    TVQParallelPorts(const TVQCliOptions& options, const TVQOperationEnvironment& environment,
                     TVQCliHost* host, std::ostream& out, TVQProgressBar& bar, TVQJsonProgress* json);
    ~TVQParallelPorts();
    TVQParallelPorts(const TVQParallelPorts&) = delete;
    TVQParallelPorts& operator=(const TVQParallelPorts&) = delete;

    // Whether the options name more than one port.
    static bool IsParallel(const TVQCliOptions& options) { return options.ports.size() > 1; }
    // Why the options cannot run on their ports (a port named twice, a command that takes
    // one port, a trace); empty when they can.
    static std::string UsageProblem(const TVQCliOptions& options);
    // Two names for one device ("COM1" mapped to /dev/ttyUSB0 and /dev/ttyUSB0): the
    // message; empty when every port is a device of its own.
    static std::string SameDevice(const std::vector<std::string>& ports);

    // Each returns the worst exit code of the ports.
    int Write(const TVQProject& project);
    int Verify(const TVQProject& project);
    // After the clear memory question, asked once for all ports.
    int Clear(const TVQProject& project);
    int Information();

    // The worse of two exit codes.
    static int Worse(int a, int b);

    // A port that cannot run (why, as its one message): its row fails, the others run.
    void Refuse(const std::string& port, std::string text);

private:
    int Run(TVQParallelPortJob::Kind kind, const TVQProject* project);
    void Wake();
    void WaitForWake();
    void Draw();
    // A port that has ended: its result lines.
    void PrintResults(const TVQParallelPortJob& job);
    // The summary table, or the command's JSON result fields.
    void Summarize();

    const TVQCliOptions& options_;
    TVQOperationEnvironment environment_;
    TVQCliHost* host_;
    std::ostream& out_;
    TVQProgressBar& bar_;
    TVQJsonProgress* json_;
    std::map<std::string, std::string> refused_;

    // Before the jobs: a worker may still wake the main thread while its job is destroyed
    // (which joins it).
    std::mutex wakeMutex_;
    std::condition_variable woken_;
    bool wake_ = false;
    std::vector<std::unique_ptr<TVQParallelPortJob>> jobs_;
};

}  // namespace vq
