// The window of a panel operation: the progress window, or the project view for the short
// operations. It takes the notifications on its own thread, when it dispatches them.
#pragma once

#include "TVQNotification.h"

namespace vq {

class TVQOperationObserver {
public:
    virtual ~TVQOperationObserver() = default;

    // Message, step and percent changed.
    virtual void OnProgress(const TVQNotification& notification) = 0;
    // The message holds the error text.
    virtual void OnError(const TVQNotification& notification) = 0;
    // The title model code and the port changed.
    virtual void OnTitle(const TVQNotification& notification) = 0;
    // The worker thread has ended: a window that cancelled without waiting may close now.
    virtual void OnEnded(const TVQNotification& notification) { (void)notification; }
};

}  // namespace vq
