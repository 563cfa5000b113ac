// One notification from a panel operation to its window, with the context's fields as
// they stood when it was posted, so that a window that takes it later still sees the
// step, percent and message that belong to it.
#pragma once

#include <string>

namespace vq {

struct TVQNotification {
    // kEnded: the worker thread has ended; nothing follows from it.
    enum class Kind { kProgress, kError, kTitle, kEnded };

    Kind kind = Kind::kProgress;
    int step = 0;
    int percent = 0;
    std::string message;
    int titleModel = 0;
    int port = 0;
    bool finished = false;
};

}  // namespace vq
