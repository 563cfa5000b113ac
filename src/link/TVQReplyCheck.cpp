/*
 * Judges replies by their dynamic type, so a null reply is neither acknowledged nor answered and,
 * without a cancel, reads as "Unknown Error".
 */
#include "TVQReplyCheck.h"

#include "TVQErrorResp.h"
#include "TVQStdResp.h"

namespace vq {

bool TVQReplyCheck::IsAcknowledged(const TVQXResp* reply) {
    const auto* ack = dynamic_cast<const TVQStdResp*>(reply);
    return ack != nullptr && ack->ResultCode() == 0;
}

bool TVQReplyCheck::IsAnswered(const TVQXResp* reply) { return IsTyped<TVQStdResp>(reply); }

std::optional<std::string> TVQReplyCheck::FailureText(const TVQXResp* reply, bool cancelled) {
    // Tested before the cancel flag, so a link error is reported even after a cancel.
    if (const auto* error = dynamic_cast<const TVQErrorResp*>(reply)) return error->ErrorText();
    if (cancelled) return std::nullopt;
    if (const auto* ack = dynamic_cast<const TVQStdResp*>(reply))
        return TVQErrorResp::TextFor(ack->ResultCode());
    return std::string("Unknown Error");
}

}  // namespace vq
