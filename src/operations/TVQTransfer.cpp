/*
 * Drives one operation from the window thread while a worker carries it out. Start readies the
 * context and launches the worker; Pump then delivers what the context has queued. Progress, error
 * and title notifications all meet in Take, which updates the state, tells the window and then
 * shows any box.
 */
#include "TVQTransfer.h"

#include "model/TVQProject.h"
#include "platform/UiHost.h"

namespace vq {

TVQTransfer::TVQTransfer(TVQProject& project, int operation, std::string firmwareFile)
    : context_(project, operation, std::move(firmwareFile)), worker_(context_), state_(operation) {
    context_.SetObserver(this);
}

TVQTransfer::~TVQTransfer() {
    // The join comes before the observer is detached and the members go, because the worker was
    // built on context_.
    if (worker_.IsRunning()) worker_.Cancel();
    worker_.Join();
    context_.SetObserver(nullptr);
}

bool TVQTransfer::Start(const std::string& portName) {
    // Both tests are needed: the phase alone does not tell whether the previous worker's thread
    // has ended.
    if (state_.GetPhase() != TVQTransferState::Phase::kReady || worker_.IsRunning()) return false;
    if (portKeeper_ && !portKeeper_(portName)) return false;
    context_.SetPortName(portName);
    // A run after a failure starts afresh, cancellable again.
    context_.Reopen();
    state_.Started();
    if (!worker_.Start()) return false;
    started_ = true;
    return true;
}

bool TVQTransfer::EndsByItself() const {
    if (worker_.IsRunning()) return true;
    // A finished write or read still has its success to show, which closes the window.
    const int operation = context_.Operation();
    // Any other finished operation, such as a firmware upgrade, gives false here, so a refused
    // cancel still closes its window.
    return context_.IsFinished() &&
           (operation == TVQOperationContext::kWrite || operation == TVQOperationContext::kRead) &&
           !IsClosed();
}

bool TVQTransfer::Cancel() {
    // The context is asked first; EndsByItself matters only when it refuses. Closing precedes the
    // join, so the phase is already closed during the wait.
    if (!context_.Cancel() && EndsByItself()) return false;
    state_.Closed();
    worker_.Join();
    return true;
}

bool TVQTransfer::RequestCancel() {
    if (!context_.Cancel() && EndsByItself()) return false;
    state_.Closed();
    return true;
}

bool TVQTransfer::Pump(std::chrono::milliseconds wait) {
    context_.WaitForNotification(wait);
    context_.Dispatch();
    // A Cancel pressed inside a box of the worker joins now that the box has gone.
    if (worker_.JoinPending() && !context_.IsRunningRequest()) worker_.Join();
    // Pending notifications keep the caller's loop going after the worker has ended; otherwise a
    // last error or success could stay undelivered.
    return worker_.IsRunning() || context_.HasPending();
}

bool TVQTransfer::RunToEnd(const std::string& portName) {
    if (!Start(portName)) return false;
    while (Pump(std::chrono::milliseconds(200))) {
    }
    worker_.Join();
    return true;
}

void TVQTransfer::Take(const TVQNotification& notification) {
    // Applied before the window is told, so that its handlers read the new percentage and texts
    // from State().
    const TVQTransferState::Action action = state_.Apply(notification, context_.Project().IsMultiPanel());
    if (window_ != nullptr) {
        switch (notification.kind) {
            case TVQNotification::Kind::kProgress:
                window_->OnProgress(notification);
                break;
            case TVQNotification::Kind::kError:
                window_->OnError(notification);
                break;
            case TVQNotification::Kind::kTitle:
                window_->OnTitle(notification);
                break;
            case TVQNotification::Kind::kEnded:
                break;
        }
    }
    switch (action) {
        case TVQTransferState::Action::kShowError:
            MessageBox(notification.message, "", MB_ICONSTOP);
            break;
        case TVQTransferState::Action::kCloseWithSuccess:
            // Closed first, so IsClosed() is already true while the success box is up.
            state_.Closed();
            worker_.Join();
            MessageBox(state_.SuccessText());
            break;
        case TVQTransferState::Action::kNone:
            break;
    }
}

void TVQTransfer::OnProgress(const TVQNotification& notification) { Take(notification); }

void TVQTransfer::OnError(const TVQNotification& notification) { Take(notification); }

void TVQTransfer::OnTitle(const TVQNotification& notification) { Take(notification); }

void TVQTransfer::OnEnded(const TVQNotification& notification) {
    // Bypasses Take: the end changes no state and calls for no box.
    if (window_ != nullptr) window_->OnEnded(notification);
}

}  // namespace vq
