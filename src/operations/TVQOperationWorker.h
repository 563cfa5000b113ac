// The worker thread of a long panel operation: it runs the context's operation (write,
// read, panel or multiplexer firmware) on a TVQProjectHelper of its own and ends. The
// window waits for it only when it cancels.
#pragma once

#include <atomic>
#include <thread>

namespace vq {

class TVQOperationContext;

class TVQOperationWorker {
public:
    // The context must outlive the worker.
    explicit TVQOperationWorker(TVQOperationContext& context);
    // Joins a worker still running (after cancelling it).
    ~TVQOperationWorker();
    TVQOperationWorker(const TVQOperationWorker&) = delete;
    TVQOperationWorker& operator=(const TVQOperationWorker&) = delete;

    // Starts the operation; false while one is still running. A worker that has ended is
    // joined first, so the same worker may start again after an error.
    bool Start();
    // Sets the cancel flag and waits, without a time limit, until the worker has ended.
    void Cancel();
    // Waits until the worker has ended (at once when none was started).
    void Join();
    bool IsRunning() const { return running_; }

    // The operation itself, on the calling thread.
    static void Run(TVQOperationContext& context);

private:
    TVQOperationContext& context_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace vq
