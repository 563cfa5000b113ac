/*
 * Runs one command on several ports from a single thread and merges the outcomes into one exit
 * code. The public commands go through Run, which makes a job per port, starts or refuses each,
 * then loops: pump the unfinished jobs, print the results of those that ended, draw the progress
 * block, and sleep until a worker wakes it or a short time passes. The wake flag is shared with
 * the workers and guarded by its mutex. Refusals must be recorded before the command is called,
 * since Run looks them up as it starts the jobs.
 */
#include "TVQParallelPorts.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "TVQCliHost.h"
#include "TVQConsoleWindows.h"
#include "TVQExitCode.h"
#include "TVQInterruptAsCancel.h"
#include "TVQJsonProgress.h"
#include "TVQJsonWriter.h"
#include "TVQProgressBar.h"
#include "app/TVQBuiltInSimulator.h"
#include "model/TVQProject.h"
#include "operations/TVQPanelCommands.h"
#include "platform/SerialPort.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

using Kind = TVQParallelPortJob::Kind;

// How long the main thread sleeps at most when no port has woken it: the time it takes to
// notice Ctrl-C.
constexpr std::chrono::milliseconds kIdleWake{100};

// How bad an exit code is: success, then a difference, then a failure, then a usage error.
int Rank(int code) {
    // The numbers of the codes do not follow their badness: a difference is 3 and a failure 1, yet
    // they rank 1 and 2. A code not listed ranks worst.
    switch (code) {
        case kExitSuccess:
            return 0;
        case kExitDifferent:
            return 1;
        case kExitFailed:
            return 2;
        default:
            return 3;
    }
}

// The device a port name stands for, as one name per device.
std::string DeviceOf(const std::string& port) {
    // A simulator port is not looked up as a device file; its name serves as its identity.
    if (TVQBuiltInSimulator::IsSimulatorPort(port)) return port;
    const std::string device = SerialPort::DeviceForPort(port);
    std::error_code error;
    // Resolves symbolic links, so that two paths to one device compare equal. A path that does not
    // exist is reported through error instead of an exception, and the unresolved name is used.
    const std::filesystem::path canonical = std::filesystem::canonical(device, error);
    return error ? device : canonical.string();
}

}  // namespace

TVQParallelPorts::TVQParallelPorts(const TVQCliOptions& options, const TVQOperationEnvironment& environment,
                                   TVQCliHost* host, std::ostream& out, TVQProgressBar& bar,
                                   TVQJsonProgress* json)
    : options_(options), environment_(environment), host_(host), out_(out), bar_(bar), json_(json) {}

TVQParallelPorts::~TVQParallelPorts() = default;

std::string TVQParallelPorts::UsageProblem(const TVQCliOptions& options) {
    using Command = TVQCliOptions::Command;
    const std::vector<std::string>& ports = options.ports;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // Searches only behind i, so a port is not matched with itself. For A, B, A the first A
        // finds the third entry.
        if (std::find(ports.begin() + static_cast<long>(i) + 1, ports.end(), ports[i]) != ports.end())
            return "vqscribon-cli: the port " + ports[i] + " is named twice.";
    }
    // The limits below concern parallel runs only, so a single port passes with whatever command
    // or trace it has.
    if (!IsParallel(options)) return std::string();
    switch (options.command) {
        case Command::Write:
        case Command::Verify:
        case Command::Clear:
        case Command::Info:
            break;
        default:
            return kCommandsText;
    }
    if (!options.trace.empty()) return kTraceText;
    return std::string();
}

std::string TVQParallelPorts::SameDevice(const std::vector<std::string>& ports) {
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // Starting at i + 1 compares each pair once.
        for (std::size_t j = i + 1; j < ports.size(); ++j) {
            const std::string device = DeviceOf(ports[i]);
            if (device == DeviceOf(ports[j]))
                return "vqscribon-cli: " + ports[i] + " and " + ports[j] + " are one device (" + device +
                       ").";
        }
    }
    return std::string();
}

// Worse(3, 1) and Worse(1, 3) are both 1, as a failure outranks a difference; equal ranks keep a.
int TVQParallelPorts::Worse(int a, int b) { return Rank(b) > Rank(a) ? b : a; }

// Only stored here, to be used by Run; a second text for the same port replaces the first.
void TVQParallelPorts::Refuse(const std::string& port, std::string text) { refused_[port] = std::move(text); }

int TVQParallelPorts::Write(const TVQProject& project) { return Run(Kind::kWrite, &project); }

int TVQParallelPorts::Verify(const TVQProject& project) { return Run(Kind::kVerify, &project); }

int TVQParallelPorts::Clear(const TVQProject& project) {
    // A declined question ends the command before a job is made, so there is no summary either.
    if (!TVQPanelCommands::ConfirmClear(project)) return kExitFailed;
    return Run(Kind::kClear, &project);
}

int TVQParallelPorts::Information() { return Run(Kind::kInformation, nullptr); }

void TVQParallelPorts::Wake() {
    {
        // The flag is set under the mutex, so a wake that comes while the main thread is still
        // pumping is kept, and the next wait returns at once.
        const std::lock_guard<std::mutex> lock(wakeMutex_);
        wake_ = true;
    }
    woken_.notify_one();
}

void TVQParallelPorts::WaitForWake() {
    std::unique_lock<std::mutex> lock(wakeMutex_);
    // The predicate filters spurious wake-ups and sees a wake that came earlier. Several wakes
    // between two rounds merge into one, which is enough because a round pumps every unfinished
    // job.
    woken_.wait_for(lock, kIdleWake, [this] { return wake_; });
    wake_ = false;
}

void TVQParallelPorts::Draw() {
    std::vector<std::pair<std::string, int>> lines;
    for (const auto& job : jobs_) lines.push_back(job->ProgressLine());
    bar_.DrawBlock(lines);
}

int TVQParallelPorts::Run(Kind kind, const TVQProject* project) {
    // A port's time counts from the command's start, as the time of a command on one port.
    const auto start = json_ != nullptr ? json_->Start() : TVQParallelPortJob::Clock::now();
    for (const std::string& port : options_.ports) {
        auto json = json_ != nullptr ? std::make_unique<TVQJsonProgress>(out_, port, start) : nullptr;
        jobs_.push_back(std::make_unique<TVQParallelPortJob>(
            kind, port, project, environment_, [this] { Wake(); }, std::move(json)));
    }
    // Each port keeps its own record of what it showed; the command's hears none of it.
    TVQCliHost::ShowListener listener = host_ != nullptr ? host_->SetShowListener(nullptr) : nullptr;
    bool interruptTaken = false;
    bool cancelled = false;
    {
        const TVQInterruptAsCancel cancelOnInterrupt;
        for (const auto& job : jobs_) {
            // A refused job is done at once but stays in the list, so its row still appears and
            // its failure counts in the exit code.
            const auto refusal = refused_.find(job->Port());
            if (refusal != refused_.end()) {
                job->Refuse(start, refusal->second);
            } else {
                job->Start(start);
            }
        }
        // A job stays done for many rounds while others run; its flag keeps the results from being
        // printed again.
        std::vector<bool> printed(jobs_.size(), false);
        for (;;) {
            bool running = false;
            for (std::size_t n = 0; n < jobs_.size(); ++n) {
                TVQParallelPortJob& job = *jobs_[n];
                // Pump stands left of the "or", so that it runs even when an earlier port has
                // already set running. The other way round, the ports behind the first busy one
                // would not be served.
                if (!job.IsDone()) running = job.Pump() || running;
                if (job.IsDone() && !printed[n]) {
                    printed[n] = true;
                    PrintResults(job);
                }
            }
            // Drawn before the loop can end, so the last picture shows the final state of the
            // ports.
            Draw();
            if (!running) break;
            if (TVQInterruptAsCancel::Interrupted() && !interruptTaken) {
                interruptTaken = true;
                // A port that has finished keeps its success; the note is for the others.
                for (const auto& job : jobs_) cancelled = job->Cancel() || cancelled;
            }
            WaitForWake();
        }
    }
    bar_.Finish();
    if (host_ != nullptr) host_->SetShowListener(std::move(listener));
    // Shown after the listener is back, so this one note belongs to the command and not to a port.
    if (cancelled) MessageBox(TVQConsoleWindows::kCancelledText);
    int code = kExitSuccess;
    // With ports ending in 0, 3 and 1, the code goes from 0 to 3 and then to 1.
    for (const auto& job : jobs_) code = Worse(code, job->ExitCode());
    Summarize();
    return code;
}

void TVQParallelPorts::PrintResults(const TVQParallelPortJob& job) {
    // With JSON each job has already handed its results to its own progress object.
    if (json_ != nullptr) return;
    for (const std::string& line : job.ResultLines()) out_ << job.Port() << '\t' << line << '\n';
    out_.flush();
}

void TVQParallelPorts::Summarize() {
    if (json_ != nullptr) {
        std::vector<std::string> ports;
        const TVQParallelPortJob* worst = nullptr;
        for (const auto& job : jobs_) {
            TVQJsonWriter port;
            port.Add("port", job->Port())
                .Add("result", TVQJsonProgress::ResultWord(job->ExitCode()))
                .Add("exit", job->ExitCode())
                .Add("seconds", job->Seconds(), 2)
                .Add("message", job->LastMessage());
            ports.push_back(port.Text());
            // Only a strictly worse rank replaces the choice, so among equals the first port named
            // supplies the message.
            if (worst == nullptr || Rank(job->ExitCode()) > Rank(worst->ExitCode())) worst = job.get();
        }
        json_->AddResultField("ports", TVQJsonWriter::List(ports));
        if (worst != nullptr) json_->SetResultMessage(worst->LastMessage());
        return;
    }
    out_ << kSummaryHeading << '\n';
    for (const auto& job : jobs_) {
        // MessageLine leaves no tab or line break in the text, which keeps the row at four
        // columns.
        out_ << job->Port() << '\t' << job->ExitCode() << '\t' << TVQJsonWriter::Number(job->Seconds(), 2)
             << '\t' << job->MessageLine() << '\n';
    }
    out_.flush();
}

}  // namespace vq
