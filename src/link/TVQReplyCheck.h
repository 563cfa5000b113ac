// How an operation judges a reply, and the text it reports when the reply fails.
#pragma once

#include <optional>
#include <string>

#include "TVQXResp.h"

namespace vq {

class TVQReplyCheck {
public:
    // An acknowledgement with result code 0.
    static bool IsAcknowledged(const TVQXResp* reply);
    // An acknowledgement, whatever its code.
    static bool IsAnswered(const TVQXResp* reply);
    // A reply of the class the request expects.
    template <class Reply>
    static bool IsTyped(const TVQXResp* reply) {
        return dynamic_cast<const Reply*>(reply) != nullptr;
    }

    // What to report for a failed reply: the link error's text; unless the operation
    // was cancelled, an acknowledgement's result-code text or "Unknown Error"; nothing
    // after a cancel.
    static std::optional<std::string> FailureText(const TVQXResp* reply, bool cancelled);
};

}  // namespace vq
