// The worker thread of a long panel operation: it runs the context's operation (write,
// read, panel or multiplexer firmware) on a TVQProjectHelper of its own and ends. It never
// touches the user interface or a driver module itself: its message boxes go through a
// host of its own (TVQWindowThreadHost) and its module calls through the context's
// RunOnWindowThread, so the window thread does both. The window waits for it only when
// it cancels, and keeps answering its requests while it waits.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace vq {

class TVQOperationContext;

class TVQOperationWorker {
public:
    // The context must outlive the worker; it is created on the window thread.
    explicit TVQOperationWorker(TVQOperationContext& context);
    // Joins a worker still running (after cancelling it). Not from inside one of its
    // window-thread requests.
    ~TVQOperationWorker();
    TVQOperationWorker(const TVQOperationWorker&) = delete;
    TVQOperationWorker& operator=(const TVQOperationWorker&) = delete;

    // Starts the operation; false while one is still running. A worker that has ended is
    // joined first, so the same worker may start again after an error.
    bool Start();
    // The same for other work on the context (a short operation run beside others): on the
    // worker, with the same host, the same end notification.
    using Work = std::function<void(TVQOperationContext& context)>;
    bool Start(Work work);
    // Sets the cancel flag and waits, without a time limit, until the worker has ended.
    // Called while one of the worker's requests runs on this thread (a box is up), it
    // only sets the flag: the worker waits for that request, so the join is left to the
    // next Join after the request has returned (JoinPending()).
    void Cancel();
    // Sets the cancel flag and returns at once; the context's kEnded notification, or
    // IsRunning() turning false, says when the worker has ended.
    void RequestCancel();
    // Waits until the worker has ended (at once when none was started), running its
    // window-thread requests meanwhile when called on the window thread. Inside one of
    // those requests it only marks the join as pending.
    void Join();
    bool IsRunning() const { return running_; }
    // A Cancel or Join inside a request left the join for later.
    bool JoinPending() const { return joinPending_; }

    // The operation itself, on the calling thread.
    static void Run(TVQOperationContext& context);

private:
    TVQOperationContext& context_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    bool joinPending_ = false;
};

}  // namespace vq
