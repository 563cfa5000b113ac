// The progress window's work without the window: it owns the operation context and the
// worker, starts the operation on the chosen port, takes the operation's notifications
// into the window state (showing the error and success messages), and cancels. A window
// (the command line's progress bar, a dialog) draws the state after each notification.
// It lives on the window thread, which Pump (or Dispatch of the context) keeps answering
// the worker's window-thread requests: its boxes and its driver module calls.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "TVQOperationContext.h"
#include "TVQOperationObserver.h"
#include "TVQOperationWorker.h"
#include "TVQTransferState.h"

namespace vq {

class TVQProject;

class TVQTransfer : private TVQOperationObserver {
public:
    // Remembers the port the user chose; false when it cannot be kept.
    using PortKeeper = std::function<bool(const std::string& portName)>;

    // The project must outlive the transfer.
    TVQTransfer(TVQProject& project, int operation, std::string firmwareFile = std::string());
    // Cancels and joins a worker still running.
    ~TVQTransfer() override;
    TVQTransfer(const TVQTransfer&) = delete;
    TVQTransfer& operator=(const TVQTransfer&) = delete;

    TVQOperationContext& Context() { return context_; }
    const TVQTransferState& State() const { return state_; }
    // Gets each notification after the state has taken it.
    void SetWindow(TVQOperationObserver* window) { window_ = window; }
    void SetPortKeeper(PortKeeper keeper) { portKeeper_ = std::move(keeper); }

    // Start pressed with a port: the port is remembered (nothing further happens when it
    // cannot be), then the worker starts. False when nothing was started.
    bool Start(const std::string& portName);
    // Cancel pressed or the window closed: sets the cancel flag, waits for the worker
    // without a time limit and ends the window. Pressed while a box of the worker is up
    // (inside that request), it waits only after the box has gone: the next Pump joins.
    // False, and the window left open, when the cancel comes too late: the operation has
    // finished (its success closes the window) or can no longer stop (it ends as it goes).
    bool Cancel();
    // The same for a window that keeps its own event loop running: sets the cancel flag
    // and ends the window at once; the window closes when the worker has ended (its
    // OnEnded, or IsRunning() false on a wake-up) and Pumps until then.
    bool RequestCancel();
    // Delivers the queued notifications and runs the queued requests, waiting up to
    // `wait` for one; true while the worker runs or notifications are still queued.
    bool Pump(std::chrono::milliseconds wait);
    // Start, then Pump until the worker has ended and every notification is delivered;
    // false when nothing was started.
    bool RunToEnd(const std::string& portName);

    bool IsRunning() const { return worker_.IsRunning(); }
    // Whether a worker was started (Start pressed with a port that could be kept).
    bool WasStarted() const { return started_; }
    bool IsClosed() const { return state_.GetPhase() == TVQTransferState::Phase::kClosed; }

private:
    void OnProgress(const TVQNotification& notification) override;
    void OnError(const TVQNotification& notification) override;
    void OnTitle(const TVQNotification& notification) override;
    void OnEnded(const TVQNotification& notification) override;
    void Take(const TVQNotification& notification);
    // Whether a cancel the context refused leaves the window to the operation's own end.
    bool EndsByItself() const;

    TVQOperationContext context_;
    TVQOperationWorker worker_;
    TVQTransferState state_;
    TVQOperationObserver* window_ = nullptr;
    PortKeeper portKeeper_;
    bool started_ = false;
};

}  // namespace vq
