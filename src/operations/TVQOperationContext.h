// What a panel operation shares with its window: the project, the port, the step, the
// percentage, the message, the cancel and finished flags, and the queue of notifications
// the operation posts. The operation (on the worker or on the window's thread) changes
// the fields and posts; the window dispatches the queue on its own thread. Posting never
// waits for the window: flags and numbers are atomic, texts and the queue are guarded by
// a mutex held only for the copy.
//
// The window thread is the thread that created the context. Whatever must happen there
// (a message box, a call into a driver module) the worker hands over with
// RunOnWindowThread: the request joins the queue, in order with the notifications, and
// the worker waits until the window's Dispatch has run it. Cancel drops the requests not
// yet taken, so a window that cancels never waits for a worker that waits for it.
//
// Between two exchanges of the operation's link a window waiting for notifications is
// not woken: they queue at once, in order, and the wait ends when the next command is on
// the line (or the worker sleeps, asks the window or ends). The window's turn then
// overlaps the wait for the reply instead of delaying the command.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "TVQNotification.h"
#include "TVQOperationEnvironment.h"

namespace vq {

class TVQOperationObserver;
class TVQProject;

class TVQOperationContext {
public:
    // Operations.
    static constexpr int kWrite = 0;
    static constexpr int kRead = 1;
    static constexpr int kPanelFirmware = 2;
    static constexpr int kMuxFirmware = 3;

    // The project must outlive the context.
    TVQOperationContext(TVQProject& project, int operation, std::string firmwareFile = std::string());
    TVQOperationContext(const TVQOperationContext&) = delete;
    TVQOperationContext& operator=(const TVQOperationContext&) = delete;

    TVQProject& Project() const { return project_; }
    int Operation() const { return operation_; }
    const std::string& FirmwareFile() const { return firmwareFile_; }

    int TitleModel() const { return titleModel_; }
    void SetTitleModel(int model) { titleModel_ = model; }
    int Port() const { return port_; }
    void SetPort(int port) { port_ = port; }
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    int Percent() const { return percent_; }
    // Kept within 0-100.
    void SetPercent(int percent);
    std::string Message() const;
    void SetMessage(std::string message);
    std::string PortName() const;
    void SetPortName(std::string name);

    // An operation ends one way: cancelled or finished, whichever came first. Between the
    // two an operation may commit: from then on it ends as it goes (finished or failed),
    // since a cancel could no longer undo what it did.
    bool IsCancelled() const { return outcome_ == Outcome::kCancelled; }
    // Sets the cancel flag and drops the window-thread requests not yet taken; the
    // operations waiting for them go on at once, knowing they were not run. False, and
    // nothing changed, when the operation has finished or committed first.
    bool Cancel();
    // Set only when the operation has completed successfully; false when it was cancelled
    // first (after its last look at the flag): the operation then cleans up as on a cancel.
    [[nodiscard]] bool SetFinished();
    bool IsFinished() const { return outcome_ == Outcome::kFinished; }
    // Refuses every later cancel; false when cancelled first.
    [[nodiscard]] bool Commit();
    // Before the operation runs again after a failure: open as at the start.
    void Reopen();
    // The multiplexer port (0: the device on the line) whose memory was cleared after a
    // cancel; -1 while none was.
    int ClearedAfterCancel() const { return clearedAfterCancel_; }
    void SetClearedAfterCancel(int port) { clearedAfterCancel_ = port; }

    const TVQOperationEnvironment& Environment() const { return environment_; }
    // Set before the operation starts.
    void SetEnvironment(TVQOperationEnvironment environment) { environment_ = std::move(environment); }

    // ---- the window's side
    // The window that dispatched notifications go to (none: they are dropped).
    void SetObserver(TVQOperationObserver* observer);
    // Called after every post on the posting thread, to wake the window's thread; it must
    // not wait for the window. It is not held back between exchanges.
    void SetWakeUp(std::function<void()> wakeUp);
    // Delivers the queued notifications to the observer and runs the queued window-thread
    // requests, in order; returns how many.
    std::size_t Dispatch();
    // Waits until a notification or a request is queued (and not held back) or Wake is
    // called, at most `wait`; true when one is queued.
    bool WaitForNotification(std::chrono::milliseconds wait);
    bool HasPending() const;
    // Ends a WaitForNotification without a notification.
    void Wake();
    // Runs the queued window-thread requests, leaving the notifications queued, until
    // done() is true; done() is asked again after every request and post (a window that
    // waits for its worker to end keeps answering it meanwhile).
    void ServeRequestsUntil(const std::function<bool()>& done);
    // Whether the calling thread is the window thread.
    bool IsWindowThread() const { return std::this_thread::get_id() == windowThread_; }
    // Whether the calling thread is running a window-thread request (a box is up): the
    // worker waits for it, so this thread must not wait for the worker now.
    bool IsRunningRequest() const;

    // ---- the operation's side
    void PostProgress();
    void PostError();
    void PostTitle();
    // The worker thread has ended (posted as its last act); ends a hold.
    void PostEnded();
    // From now on posts leave a waiting window waiting (the link's exchange is over and
    // the next command is about to be written).
    void HoldWindowWake();
    // Ends the hold and wakes a waiting window for what was posted meanwhile.
    void ReleaseWindowWake();
    // Runs work on the window thread and waits until it has run. On the window thread it
    // runs at once. From another thread it is queued for the window's Dispatch; false,
    // without running it, when the operation is cancelled before the window took it (or
    // was cancelled already). Once taken it is always waited for: it may use the
    // caller's stack. An exception thrown by work comes back to the caller.
    bool RunOnWindowThread(const std::function<void()>& work);

private:
    struct Request {
        enum class State { kQueued, kRunning, kDone, kDropped };
        const std::function<void()>* work = nullptr;
        State state = State::kQueued;
        std::exception_ptr failure;
    };
    // A notification, or a request when request is set.
    struct Entry {
        TVQNotification notification;
        Request* request = nullptr;
    };

    void Post(TVQNotification::Kind kind);
    // Ends a hold, with queueMutex_ held; whether something was posted during it.
    bool EndHold();
    // After entries left the queue, with queueMutex_ held.
    void KeepHeldWithinQueue();
    void Deliver(TVQOperationObserver& observer, const TVQNotification& notification);
    // Takes the request, with queueMutex_ held by lock; runs it without the lock.
    void RunRequest(std::unique_lock<std::mutex>& lock, Request& request);

    TVQProject& project_;
    const int operation_;
    const std::string firmwareFile_;
    TVQOperationEnvironment environment_;

    std::atomic<int> titleModel_{0};
    std::atomic<int> port_{0};
    std::atomic<int> step_{0};
    std::atomic<int> percent_{0};
    enum class Outcome { kOpen, kCommitted, kCancelled, kFinished };
    // Moves from `from` (kOpen, or kCommitted too when alsoCommitted) to `to`; whether the
    // outcome is now `to`.
    bool Settle(Outcome to, bool alsoCommitted);
    std::atomic<Outcome> outcome_{Outcome::kOpen};
    std::atomic<int> clearedAfterCancel_{-1};

    mutable std::mutex textMutex_;
    std::string message_;
    std::string portName_;

    const std::thread::id windowThread_ = std::this_thread::get_id();
    mutable std::mutex queueMutex_;
    std::condition_variable queued_;
    // Signalled when a request has run or was dropped.
    std::condition_variable answered_;
    std::deque<Entry> queue_;
    bool woken_ = false;
    bool holding_ = false;
    // The notifications at the end of the queue posted during the hold: the window's wait
    // does not end for them.
    std::size_t held_ = 0;
    // Requests running now (nested when a request dispatches), and on which thread.
    int requestsRunning_ = 0;
    std::thread::id requestThread_;
    TVQOperationObserver* observer_ = nullptr;
    std::function<void()> wakeUp_;
};

}  // namespace vq
