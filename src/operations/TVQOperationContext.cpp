/*
 * Passes an operation's state to its window through one queue. A post copies the fields into an
 * entry, and Dispatch takes the entries from the front, delivering notifications and running
 * requests. A request stays on the waiting worker's stack; the queue holds only a pointer, and
 * answered_ tells the worker when it has run or was dropped. queueMutex_ guards the queue, the
 * hold and the request states, and is released while an observer or a request's work runs.
 */
#include "TVQOperationContext.h"

#include <algorithm>
#include <utility>

#include "TVQOperationObserver.h"

namespace vq {

TVQOperationContext::TVQOperationContext(TVQProject& project, int operation, std::string firmwareFile)
    : project_(project), operation_(operation), firmwareFile_(std::move(firmwareFile)) {}

void TVQOperationContext::SetPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

// Returns a copy, so the text stays valid after the lock is gone. Post calls this before it takes
// queueMutex_, so the two mutexes are not held together.
std::string TVQOperationContext::Message() const {
    std::lock_guard<std::mutex> lock(textMutex_);
    return message_;
}

void TVQOperationContext::SetMessage(std::string message) {
    std::lock_guard<std::mutex> lock(textMutex_);
    message_ = std::move(message);
}

std::string TVQOperationContext::PortName() const {
    std::lock_guard<std::mutex> lock(textMutex_);
    return portName_;
}

void TVQOperationContext::SetPortName(std::string name) {
    std::lock_guard<std::mutex> lock(textMutex_);
    portName_ = std::move(name);
}

void TVQOperationContext::SetObserver(TVQOperationObserver* observer) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    observer_ = observer;
}

void TVQOperationContext::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    wakeUp_ = std::move(wakeUp);
}

// A failed exchange, which may be spurious, reloads now, and the loop tests it again. From
// kCommitted, SetFinished still gets through, while Cancel skips the loop and returns false. A
// repeated Cancel finds kCancelled already there and returns true.
bool TVQOperationContext::Settle(Outcome to, bool alsoCommitted) {
    Outcome now = outcome_.load();
    while (now == Outcome::kOpen || (alsoCommitted && now == Outcome::kCommitted)) {
        if (outcome_.compare_exchange_weak(now, to)) return true;
    }
    return now == to;
}

bool TVQOperationContext::SetFinished() { return Settle(Outcome::kFinished, true); }

bool TVQOperationContext::Commit() { return Settle(Outcome::kCommitted, false); }

// Takes back a commit only; a cancelled or finished outcome stays.
void TVQOperationContext::Reopen() {
    Outcome committed = Outcome::kCommitted;
    outcome_.compare_exchange_strong(committed, Outcome::kOpen);
}

bool TVQOperationContext::Cancel() {
    if (!Settle(Outcome::kCancelled, false)) return false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Notifications stay queued for the window. A request already taken is no longer in the
        // queue, so it runs to its end.
        std::erase_if(queue_, [](const Entry& entry) {
            if (entry.request == nullptr) return false;
            entry.request->state = Request::State::kDropped;
            return true;
        });
        KeepHeldWithinQueue();
    }
    answered_.notify_all();
    return true;
}

void TVQOperationContext::PostProgress() { Post(TVQNotification::Kind::kProgress); }

void TVQOperationContext::PostError() { Post(TVQNotification::Kind::kError); }

void TVQOperationContext::PostTitle() { Post(TVQNotification::Kind::kTitle); }

void TVQOperationContext::PostEnded() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Otherwise the last notification would count as held and a waiting window would sleep on.
        EndHold();
    }
    Post(TVQNotification::Kind::kEnded);
}

void TVQOperationContext::HoldWindowWake() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    holding_ = true;
}

void TVQOperationContext::ReleaseWindowWake() {
    bool held = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        held = EndHold();
    }
    if (held) queued_.notify_all();
}

bool TVQOperationContext::EndHold() {
    const bool held = held_ > 0;
    holding_ = false;
    held_ = 0;
    return held;
}

// Held entries are the newest ones, so they shrink only when the older are gone: with 5 queued and
// 3 held, taking 3 leaves 2 queued and 2 held.
void TVQOperationContext::KeepHeldWithinQueue() { held_ = std::min(held_, queue_.size()); }

void TVQOperationContext::Post(TVQNotification::Kind kind) {
    Entry entry;
    TVQNotification& notification = entry.notification;
    notification.kind = kind;
    notification.step = step_;
    notification.percent = percent_;
    notification.message = Message();
    notification.titleModel = titleModel_;
    notification.port = port_;
    notification.finished = IsFinished();
    std::function<void()> wakeUp;
    bool notify = true;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(std::move(entry));
        if (holding_) {
            ++held_;
            notify = false;
        }
        wakeUp = wakeUp_;
    }
    if (notify) queued_.notify_all();
    // Called on a copy and without the lock, so the callback may use this context without blocking
    // on the queue's mutex.
    if (wakeUp) wakeUp();
}

bool TVQOperationContext::RunOnWindowThread(const std::function<void()>& work) {
    if (IsWindowThread()) {
        work();
        return true;
    }
    // The queue will point to this object on the stack, which is why the wait below has no time
    // limit.
    Request request;
    request.work = &work;
    std::function<void()> wakeUp;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The worker waits for the window now: what it posted before is not held back.
        const bool held = EndHold();
        // Cancel drops under this lock, so a request is either refused here or dropped there.
        if (IsCancelled()) {
            if (held) queued_.notify_all();
            return false;
        }
        Entry entry;
        entry.request = &request;
        queue_.push_back(std::move(entry));
        wakeUp = wakeUp_;
    }
    queued_.notify_all();
    if (wakeUp) wakeUp();
    std::unique_lock<std::mutex> lock(queueMutex_);
    answered_.wait(lock, [&request] {
        return request.state == Request::State::kDone || request.state == Request::State::kDropped;
    });
    if (request.failure) std::rethrow_exception(request.failure);
    return request.state == Request::State::kDone;
}

void TVQOperationContext::RunRequest(std::unique_lock<std::mutex>& lock, Request& request) {
    request.state = Request::State::kRunning;
    // A counter, not a flag: work may call Dispatch and run another request, and the outer one
    // still counts as running when the inner ends.
    ++requestsRunning_;
    requestThread_ = std::this_thread::get_id();
    lock.unlock();
    // Carried over to the waiting worker; let out here, it would unwind the window's thread and
    // leave the worker without an answer.
    std::exception_ptr failure;
    try {
        (*request.work)();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    --requestsRunning_;
    // The request lives on the waiting worker's stack: not touched once it is done.
    request.failure = failure;
    request.state = Request::State::kDone;
    answered_.notify_all();
}

bool TVQOperationContext::IsRunningRequest() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return requestsRunning_ > 0 && requestThread_ == std::this_thread::get_id();
}

void TVQOperationContext::Wake() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Remembered, so a Wake that comes before the wait begins still ends it.
        woken_ = true;
    }
    queued_.notify_all();
}

bool TVQOperationContext::WaitForNotification(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // With 2 queued and 2 held the wait goes on; a third entry that is not held ends it.
    queued_.wait_for(lock, wait, [this] { return queue_.size() > held_ || woken_; });
    woken_ = false;
    return !queue_.empty();
}

bool TVQOperationContext::HasPending() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !queue_.empty();
}

// done() is asked with queueMutex_ held, so it must not call a member that locks it. The wait has
// no time limit: whoever makes done() true has to post or call Wake afterwards.
void TVQOperationContext::ServeRequestsUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    for (;;) {
        const auto found = std::find_if(queue_.begin(), queue_.end(),
                                        [](const Entry& entry) { return entry.request != nullptr; });
        if (found != queue_.end()) {
            Request& request = *found->request;
            queue_.erase(found);
            KeepHeldWithinQueue();
            RunRequest(lock, request);
            continue;
        }
        if (done()) return;
        queued_.wait(lock);
    }
}

std::size_t TVQOperationContext::Dispatch() {
    std::size_t count = 0;
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (!queue_.empty()) {
        // Moved out before the lock is released, since the queue may change during delivery.
        // Entries posted meanwhile are still handled by this same call.
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        KeepHeldWithinQueue();
        ++count;
        if (entry.request != nullptr) {
            RunRequest(lock, *entry.request);
            continue;
        }
        TVQOperationObserver* observer = observer_;
        // The observer may show a message box: the lock is not held meanwhile.
        lock.unlock();
        if (observer != nullptr) Deliver(*observer, entry.notification);
        lock.lock();
    }
    return count;
}

void TVQOperationContext::Deliver(TVQOperationObserver& observer, const TVQNotification& notification) {
    switch (notification.kind) {
        case TVQNotification::Kind::kProgress:
            observer.OnProgress(notification);
            break;
        case TVQNotification::Kind::kError:
            observer.OnError(notification);
            break;
        case TVQNotification::Kind::kTitle:
            observer.OnTitle(notification);
            break;
        case TVQNotification::Kind::kEnded:
            observer.OnEnded(notification);
            break;
    }
}

}  // namespace vq
