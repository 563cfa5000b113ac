/*
 * Carries one port through a device command as a small state machine: a short operation on a
 * worker where the command needs one, then a transfer where it has one, then the end. Start picks
 * the first step, and the owner then calls Pump repeatedly; Pump delivers what the workers posted
 * and, once a step has stopped, lets FinishShort or FinishTransfer choose the next step or the
 * exit code. Boxes come back through the port's host into Shown, which keeps them for the summary
 * and the JSON lines. The short worker leaves its outcome in shortDone_ and status_, which are
 * read after it is joined.
 */
#include "TVQParallelPortJob.h"

#include <exception>

#include "TVQConsoleWindows.h"
#include "TVQDeviceCommands.h"
#include "TVQExitCode.h"
#include "TVQJsonProgress.h"
#include "app/TVQProjectDiff.h"
#include "link/TVQXComm.h"
#include "link/TVQXResp.h"
#include "model/TVQException.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "operations/TVQOperationContext.h"
#include "operations/TVQOperationStrings.h"
#include "operations/TVQOperationWorker.h"
#include "operations/TVQPanelCommands.h"
#include "operations/TVQProjectHelper.h"
#include "operations/TVQTransfer.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

using S = TVQOperationStrings;

// A message on one line: its line breaks, and the spaces around them, become one space.
std::string OneLine(const std::string& text) {
    std::string line;
    bool gap = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            gap = true;
            continue;
        }
        // The space is written only when another character follows, so blanks at either end
        // vanish: " a\r\n b " becomes "a b".
        if (gap && !line.empty()) line += ' ';
        gap = false;
        line += c;
    }
    return line;
}

}  // namespace

// The project is copied, so later changes to the caller's project do not reach the job. The host's
// callback captures this, which ties it to this one object. port_ is declared before host_, so it
// is already set when the host takes the name.
TVQParallelPortJob::TVQParallelPortJob(Kind kind, std::string port, const TVQProject* project,
                                       const TVQOperationEnvironment& environment,
                                       std::function<void()> wakeUp, std::unique_ptr<TVQJsonProgress> json)
    : kind_(kind),
      port_(std::move(port)),
      project_(project != nullptr ? std::make_unique<TVQProject>(*project) : nullptr),
      environment_(environment),
      wakeUp_(std::move(wakeUp)),
      json_(std::move(json)),
      host_(port_,
            [this](const std::string& text, unsigned flags, int answer) { Shown(text, flags, answer); }) {
    // Each link of the port keeps the port's speed whatever the links of the other ports
    // do; an operation that turns to another speed turns only its own.
    const std::uint32_t speed = Speed(project);
    // The lambda holds its own copy of the caller's environment. Going through environment_
    // instead would call this same lambda again without end, and a reference to the parameter
    // could dangle after the constructor.
    environment_.openLink = [outer = environment, speed](const std::string& name,
                                                         const TVQProject* linkProject) {
        std::unique_ptr<TVQXComm> link = outer.OpenLink(name, linkProject);
        // A link that did not open goes back as it is, with no speed set. On an open one the speed
        // is set first and Configure follows.
        if (link && link->IsOpen()) {
            link->SetOwnBaudRate(speed);
            link->Configure();
        }
        return link;
    };
}

TVQParallelPortJob::~TVQParallelPortJob() {
    // The workers may still want the window thread: it answers them as it waits.
    const ScopedThreadHost own(host_);
    // Reset by hand while the host above is still installed; left to the member destructors, this
    // would happen after it is gone. The worker goes before the context it was built on.
    transfer_.reset();
    worker_.reset();
    context_.reset();
}

std::uint32_t TVQParallelPortJob::Speed(const TVQProject* project) {
    return project != nullptr ? TVQPanelCommands::LinkSpeed(*project) : TVQXComm::kPanelBaudRate;
}

void TVQParallelPortJob::Start(Clock::time_point start) {
    start_ = start;
    // Only a verify looks into project_ here, because the information has none; a verify therefore
    // needs a project. With several panels it tests them first and reaches its transfer through
    // FinishShort.
    const bool testsPanels = kind_ == Kind::kVerify && project_->IsMultiPanel();
    if (kind_ == Kind::kWrite || (kind_ == Kind::kVerify && !testsPanels)) {
        StartTransfer();
    } else {
        StartShort();
    }
}

void TVQParallelPortJob::Refuse(Clock::time_point start, const std::string& text) {
    start_ = start;
    // The host must be in place before the box, so that the text is named for the port and lands
    // in messages_, where the summary finds it.
    const ScopedThreadHost own(host_);
    MessageBox(text, "", MB_ICONSTOP);
    End(kExitFailed);
}

void TVQParallelPortJob::StartShort() {
    phase_ = Phase::kShort;
    // The short operations run on a project of their own, as the view's do.
    shortProject_ =
        project_ != nullptr ? std::make_unique<TVQProject>(*project_) : std::make_unique<TVQProject>();
    const int operation = kind_ == Kind::kClear ? TVQOperationContext::kWrite : TVQOperationContext::kRead;
    context_ = std::make_unique<TVQOperationContext>(*shortProject_, operation);
    // The context is wired up completely before the worker starts, because RunShort uses it at
    // once on the other thread.
    context_->SetEnvironment(environment_);
    context_->SetPortName(port_);
    context_->SetObserver(this);
    context_->SetWakeUp(wakeUp_);
    worker_ = std::make_unique<TVQOperationWorker>(*context_);
    worker_->Start([this](TVQOperationContext& context) { RunShort(context); });
}

void TVQParallelPortJob::RunShort(TVQOperationContext& context) {
    // Nothing may escape the worker; a failure nobody foresaw still ends with a message.
    try {
        const TVQProject* project = kind_ == Kind::kInformation ? nullptr : &context.Project();
        std::unique_ptr<TVQXComm> link = TVQPanelCommands::OpenLink(environment_, port_, project);
        // Without a link shortDone_ stays false, and FinishShort turns that into a failure.
        if (!link) return;
        TVQProjectHelper helper(context);
        switch (kind_) {
            case Kind::kClear:
                context.SetPort(0);
                shortDone_ = context.Project().IsMultiPanel() ? helper.ClearMultiplexerSystem(*link)
                                                              : helper.ClearMemory(*link);
                break;
            case Kind::kVerify:
                shortDone_ = helper.TestPanels(*link);
                break;
            case Kind::kInformation:
                // The reply is kept in a member for the window thread, which reads it only after
                // joining the worker.
                status_ = TVQPanelCommands::ReadDeviceStatus(*link);
                shortDone_ = status_ != nullptr;
                break;
            case Kind::kWrite:
                break;
        }
    } catch (const std::exception& error) {
        MessageBox(std::string(S::Text(S::kUnknownError)) + ": " + error.what(), "", MB_ICONSTOP);
    }
}

void TVQParallelPortJob::FinishShort() {
    // Join comes first: after it shortDone_ and status_ can be read without a lock. Dispatch then
    // delivers anything still posted, so the operation's own messages precede the result box.
    worker_->Join();
    context_->Dispatch();
    switch (kind_) {
        case Kind::kClear:
            if (shortDone_) MessageBox(S::Text(S::kMemoryCleared));
            End(shortDone_ ? kExitSuccess : kExitFailed);
            break;
        case Kind::kInformation:
            if (shortDone_) {
                const auto fields = TVQConsoleWindows::InformationFields(
                    TVQPanelCommands::DeviceInformation(*status_, environment_.catalogue));
                for (const auto& [key, value] : fields) resultLines_.push_back(key + "\t" + value);
                if (json_) json_->SetInformation(fields);
            }
            End(shortDone_ ? kExitSuccess : kExitFailed);
            break;
        case Kind::kVerify:
            if (!shortDone_) {
                End(kExitFailed);
                return;
            }
            // phase_ moves on to the transfer here, so the job is not done yet unless the transfer
            // fails to start.
            StartTransfer();
            break;
        // Start sends a write straight to its transfer, so it does not pass through here.
        case Kind::kWrite:
            break;
    }
}

void TVQParallelPortJob::StartTransfer() {
    phase_ = Phase::kTransfer;
    if (kind_ == Kind::kWrite) {
        transfer_ = std::make_unique<TVQTransfer>(*project_, TVQOperationContext::kWrite);
    } else {
        // The device is read into a project of its own, so project_ stays as the expected side of
        // the comparison.
        read_ = std::make_unique<TVQProject>();
        read_->AddPanel(TVQPanelModel::kVQM1);
        transfer_ = std::make_unique<TVQTransfer>(*read_, TVQOperationContext::kRead);
    }
    transfer_->Context().SetEnvironment(environment_);
    transfer_->Context().SetWakeUp(wakeUp_);
    transfer_->SetWindow(this);
    if (!transfer_->Start(port_)) {
        End(kExitFailed);
        return;
    }
    // Takes up the state once at the start, without waiting for the first notification.
    Follow();
}

void TVQParallelPortJob::FinishTransfer() {
    const bool finished = transfer_->Context().IsFinished();
    if (kind_ == Kind::kWrite) {
        End(finished ? kExitSuccess : kExitFailed);
        return;
    }
    if (!finished) {
        End(kExitFailed);
        return;
    }
    // A match leaves resultLines_ empty, and the JSON then gets an empty list. A mismatch has its
    // own code, kExitDifferent; kExitFailed here means that the reading did not finish.
    const bool same = TVQPanelCommands::CompareReadBack(*project_, *read_);
    if (!same) resultLines_ = TVQProjectDiff::Differences(*project_, *read_);
    if (json_) json_->SetDifferences(resultLines_);
    End(same ? kExitSuccess : kExitDifferent);
}

bool TVQParallelPortJob::Pump() {
    if (done_) return false;
    const ScopedThreadHost own(host_);
    if (phase_ == Phase::kShort) {
        context_->Dispatch();
        // The worker is asked before the queue: once it has stopped it posts nothing more, so an
        // empty queue is then truly the end. Asked the other way round, a last message could slip
        // in between the two checks.
        if (worker_->IsRunning() || context_->HasPending()) return true;
        FinishShort();
    } else if (phase_ == Phase::kTransfer) {
        // A wait of zero, because the same thread pumps the other ports in turn.
        if (transfer_->Pump(std::chrono::milliseconds(0))) return true;
        FinishTransfer();
    }
    // A finished short step may have begun a transfer, so the answer comes from done_ and not from
    // the step.
    return !done_;
}

bool TVQParallelPortJob::Cancel() {
    // A transfer that has stopped but has not been pumped to its end is no longer cancelled; its
    // result stands.
    if (phase_ == Phase::kTransfer && transfer_ && transfer_->IsRunning()) return transfer_->RequestCancel();
    if (phase_ == Phase::kShort && context_) return context_->Cancel();
    return false;
}

void TVQParallelPortJob::End(int exitCode) {
    exitCode_ = exitCode;
    // The end time is fixed here, so Seconds stops counting however late the summary asks for it.
    end_ = Clock::now();
    phase_ = Phase::kDone;
    done_ = true;
    if (json_) json_->Result(exitCode);
}

double TVQParallelPortJob::Seconds() const {
    const Clock::time_point end = done_ ? end_ : Clock::now();
    return std::chrono::duration<double>(end - start_).count();
}

std::string TVQParallelPortJob::MessageLine() const { return OneLine(LastMessage()); }

std::pair<std::string, int> TVQParallelPortJob::ProgressLine() const {
    // A finished port shows 100 percent whatever its exit code, with its last message or, if it
    // showed none, "COM3: done". During the short step there is no transfer state, so "COM3:"
    // appears with 0.
    if (done_) return {port_ + ": " + (messages_.empty() ? std::string("done") : MessageLine()), 100};
    if (phase_ != Phase::kTransfer || !transfer_) return {port_ + ":", 0};
    const auto& state = transfer_->State();
    return {port_ + ": " + TVQConsoleWindows::Caption(state.Title(), step_, state.StatusText()),
            state.Percent()};
}

void TVQParallelPortJob::Shown(const std::string& text, unsigned flags, int answer) {
    messages_.push_back(text);
    if (json_) json_->Message(text, flags, answer);
}

void TVQParallelPortJob::Follow() {
    // Notifications of a short step can arrive before a transfer exists; there is nothing to
    // follow then.
    if (!transfer_) return;
    TVQConsoleWindows::FollowSteps(transfer_->State(), enabled_, step_);
    if (json_) json_->Take(transfer_->State(), step_);
}

void TVQParallelPortJob::OnProgress(const TVQNotification&) { Follow(); }

void TVQParallelPortJob::OnError(const TVQNotification& notification) {
    // A short operation's error is shown here, as the view shows it; a transfer shows its own.
    if (phase_ == Phase::kShort) {
        MessageBox(notification.message, "", MB_ICONSTOP);
        return;
    }
    Follow();
}

void TVQParallelPortJob::OnTitle(const TVQNotification&) { Follow(); }

}  // namespace vq
