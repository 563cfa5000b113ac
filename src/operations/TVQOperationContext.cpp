#include "TVQOperationContext.h"

#include <algorithm>
#include <utility>

#include "TVQOperationObserver.h"

namespace vq {

TVQOperationContext::TVQOperationContext(TVQProject& project, int operation, std::string firmwareFile)
    : project_(project), operation_(operation), firmwareFile_(std::move(firmwareFile)) {}

void TVQOperationContext::SetPercent(int percent) { percent_ = std::clamp(percent, 0, 100); }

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

void TVQOperationContext::PostProgress() { Post(TVQNotification::Kind::kProgress); }

void TVQOperationContext::PostError() { Post(TVQNotification::Kind::kError); }

void TVQOperationContext::PostTitle() { Post(TVQNotification::Kind::kTitle); }

void TVQOperationContext::Post(TVQNotification::Kind kind) {
    TVQNotification notification;
    notification.kind = kind;
    notification.step = step_;
    notification.percent = percent_;
    notification.message = Message();
    notification.titleModel = titleModel_;
    notification.port = port_;
    notification.finished = finished_;
    std::function<void()> wakeUp;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(std::move(notification));
        wakeUp = wakeUp_;
    }
    queued_.notify_all();
    if (wakeUp) wakeUp();
}

void TVQOperationContext::Wake() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        woken_ = true;
    }
    queued_.notify_all();
}

bool TVQOperationContext::WaitForNotification(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(queueMutex_);
    queued_.wait_for(lock, wait, [this] { return !queue_.empty() || woken_; });
    woken_ = false;
    return !queue_.empty();
}

bool TVQOperationContext::HasPending() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !queue_.empty();
}

std::size_t TVQOperationContext::Dispatch() {
    std::size_t count = 0;
    for (;;) {
        TVQNotification notification;
        TVQOperationObserver* observer = nullptr;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (queue_.empty()) return count;
            notification = std::move(queue_.front());
            queue_.pop_front();
            observer = observer_;
        }
        ++count;
        // The observer may show a message box: the lock is not held meanwhile.
        if (observer == nullptr) continue;
        switch (notification.kind) {
            case TVQNotification::Kind::kProgress:
                observer->OnProgress(notification);
                break;
            case TVQNotification::Kind::kError:
                observer->OnError(notification);
                break;
            case TVQNotification::Kind::kTitle:
                observer->OnTitle(notification);
                break;
        }
    }
}

}  // namespace vq
