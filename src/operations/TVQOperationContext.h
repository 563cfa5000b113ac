// What a panel operation shares with its window: the project, the port, the step, the
// percentage, the message, the cancel and finished flags, and the queue of notifications
// the operation posts. The operation (on the worker or on the window's thread) changes
// the fields and posts; the window dispatches the queue on its own thread. Posting never
// waits for the window: flags and numbers are atomic, texts and the queue are guarded by
// a mutex held only for the copy.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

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

    bool IsCancelled() const { return cancelled_; }
    void Cancel() { cancelled_ = true; }
    // Set only when the operation has completed successfully.
    bool IsFinished() const { return finished_; }
    void SetFinished() { finished_ = true; }

    const TVQOperationEnvironment& Environment() const { return environment_; }
    // Set before the operation starts.
    void SetEnvironment(TVQOperationEnvironment environment) { environment_ = std::move(environment); }

    // ---- the window's side
    // The window that dispatched notifications go to (none: they are dropped).
    void SetObserver(TVQOperationObserver* observer);
    // Called after every post on the posting thread, to wake the window's thread; it must
    // not wait for the window.
    void SetWakeUp(std::function<void()> wakeUp);
    // Delivers the queued notifications to the observer, in order; returns how many.
    std::size_t Dispatch();
    // Waits until a notification is queued or Wake is called, at most `wait`; true when
    // one is queued.
    bool WaitForNotification(std::chrono::milliseconds wait);
    bool HasPending() const;
    // Ends a WaitForNotification without a notification (the worker has ended).
    void Wake();

    // ---- the operation's side
    void PostProgress();
    void PostError();
    void PostTitle();

private:
    void Post(TVQNotification::Kind kind);

    TVQProject& project_;
    const int operation_;
    const std::string firmwareFile_;
    TVQOperationEnvironment environment_;

    std::atomic<int> titleModel_{0};
    std::atomic<int> port_{0};
    std::atomic<int> step_{0};
    std::atomic<int> percent_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};

    mutable std::mutex textMutex_;
    std::string message_;
    std::string portName_;

    mutable std::mutex queueMutex_;
    std::condition_variable queued_;
    std::deque<TVQNotification> queue_;
    bool woken_ = false;
    TVQOperationObserver* observer_ = nullptr;
    std::function<void()> wakeUp_;
};

}  // namespace vq
