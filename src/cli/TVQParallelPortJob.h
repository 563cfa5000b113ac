// One port of a device command run on several ports at once: its own copy of the project,
// its own workers and links (each link at the port's own speed), its own messages, its own
// progress window state. It runs the steps of the single-port command: a write is the
// write's transfer; a verify tests a multiplexer's panels, reads the device back and
// compares; a clear and the information are short operations, here on a worker of their
// own so that the ports go on side by side.
//
// The window thread (the command line's main thread) makes, starts and pumps the job; the
// job's workers hand it their boxes and their driver module calls, as they hand them to a
// window, and everything the job shows goes through its host, which names the port.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TVQParallelPortHost.h"
#include "operations/TVQOperationEnvironment.h"
#include "operations/TVQOperationObserver.h"

namespace vq {

class TVQJsonProgress;
class TVQOperationContext;
class TVQOperationWorker;
class TVQProject;
class TVQTransfer;
class TVQXResp;

class TVQParallelPortJob : private TVQOperationObserver {
public:
    enum class Kind { kWrite, kVerify, kClear, kInformation };
    using Clock = std::chrono::steady_clock;

    // project: what to write, verify or clear (the job works on a copy); null for the
    // information. wakeUp is called on a worker thread whenever the job has something for
    // the window thread. json: where the job's JSON lines go (null: none).
    TVQParallelPortJob(Kind kind, std::string port, const TVQProject* project,
                       const TVQOperationEnvironment& environment, std::function<void()> wakeUp,
                       std::unique_ptr<TVQJsonProgress> json);
    ~TVQParallelPortJob() override;
    TVQParallelPortJob(const TVQParallelPortJob&) = delete;
    TVQParallelPortJob& operator=(const TVQParallelPortJob&) = delete;

    // Starts the first step; the job's time runs from `start`.
    void Start(Clock::time_point start);
    // Ends the job at once as a failure that says why, as a port that cannot be opened
    // does (the built-in simulator held by another run, say).
    void Refuse(Clock::time_point start, const std::string& text);
    // Delivers what the workers posted and runs their requests, with the job's host as the
    // window thread's; goes on to the next step when one has ended. False once the job is
    // done.
    bool Pump();
    // Ctrl-C: a running transfer is cancelled (it clears the panel again); the job ends
    // when its worker has. False when there was nothing left to cancel: the job is done,
    // or its transfer finished first.
    bool Cancel();

    const std::string& Port() const { return port_; }
    bool IsDone() const { return done_; }
    int ExitCode() const { return exitCode_; }
    double Seconds() const;
    // The last message the port showed, as it was shown; empty when none.
    std::string LastMessage() const { return messages_.empty() ? std::string() : messages_.back(); }
    // The same on one line, for a table.
    std::string MessageLine() const;
    // What the command prints for the port: the information's KEY<TAB>VALUE lines, or the
    // verify's differences.
    const std::vector<std::string>& ResultLines() const { return resultLines_; }
    // The port's progress line: its caption and percent.
    std::pair<std::string, int> ProgressLine() const;

    // The job's speed on the line: the multiplexer's for a multi-panel project, the
    // panel's otherwise.
    static std::uint32_t Speed(const TVQProject* project);

private:
    // The steps: a short operation first (verify of a multi-panel project, clear,
    // information), then a transfer (write, verify), then the end.
    enum class Phase { kShort, kTransfer, kDone };

    void OnProgress(const TVQNotification& notification) override;
    void OnError(const TVQNotification& notification) override;
    void OnTitle(const TVQNotification& notification) override;
    void Follow();

    void StartShort();
    // On the short operation's worker.
    void RunShort(TVQOperationContext& context);
    void FinishShort();
    void StartTransfer();
    void FinishTransfer();
    void End(int exitCode);
    void Shown(const std::string& text, unsigned flags, int answer);

    const Kind kind_;
    const std::string port_;
    std::unique_ptr<TVQProject> project_;
    TVQOperationEnvironment environment_;
    std::function<void()> wakeUp_;
    std::unique_ptr<TVQJsonProgress> json_;
    TVQParallelPortHost host_;

    Phase phase_ = Phase::kShort;
    std::unique_ptr<TVQProject> shortProject_;
    std::unique_ptr<TVQOperationContext> context_;
    std::unique_ptr<TVQOperationWorker> worker_;
    bool shortDone_ = false;
    std::unique_ptr<TVQXResp> status_;
    std::unique_ptr<TVQProject> read_;
    std::unique_ptr<TVQTransfer> transfer_;
    std::array<bool, 6> enabled_{};
    std::string step_;

    bool done_ = false;
    int exitCode_ = 0;
    Clock::time_point start_{};
    Clock::time_point end_{};
    std::vector<std::string> messages_;
    std::vector<std::string> resultLines_;
};

}  // namespace vq
