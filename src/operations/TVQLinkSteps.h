// The exchanges of a panel operation on its link: one command and its reply checked the
// same way everywhere, block transfers, the port switch of the multiplexer, clearing the
// memory and the clean-up after a cancel. Every failure is reported once, here.
#pragma once

#include <memory>

#include "TVQBlockSend.h"
#include "TVQOperationReport.h"
#include "link/TVQXResp.h"

namespace vq {

class TVQXCmd;
class TVQXComm;

class TVQLinkSteps {
public:
    // Both must outlive the steps.
    TVQLinkSteps(TVQOperationReport& report, TVQXComm& link) : report_(report), link_(link) {}

    // The link on the context's port; null, with the failure reported, when it does not open.
    static std::unique_ptr<TVQXComm> Open(TVQOperationReport& report);

    TVQXComm& Link() const { return link_; }

    // Sends the command; the reply when it is the Reply the command expects, otherwise
    // null with the reply's failure reported.
    template <class Reply>
    std::unique_ptr<Reply> Exchange(TVQXCmd& command) {
        std::unique_ptr<TVQXResp> other;
        std::unique_ptr<Reply> reply = Ask<Reply>(command, &other);
        if (!reply) report_.ReportReplyFailure(other.get());
        return reply;
    }
    // The same without a report: the caller decides what another reply means (it gets it
    // in other when it asks).
    template <class Reply>
    std::unique_ptr<Reply> Ask(TVQXCmd& command, std::unique_ptr<TVQXResp>* other = nullptr) {
        std::unique_ptr<TVQXResp> reply = Transact(command);
        if (auto* typed = dynamic_cast<Reply*>(reply.get())) {
            reply.release();
            return std::unique_ptr<Reply>(typed);
        }
        if (other != nullptr) *other = std::move(reply);
        return nullptr;
    }
    // The reply must be an acknowledgement with result code 0.
    bool Acknowledged(TVQXCmd& command);
    // The reply must be an acknowledgement, whatever its code.
    bool Answered(TVQXCmd& command);
    // A command whose reply the operation does not judge.
    void Send(TVQXCmd& command);
    std::unique_ptr<TVQXResp> Transact(TVQXCmd& command);

    // The blocks of the plan, each acknowledged as the transfer says; false at the first
    // failure or cancel.
    bool SendBlocks(const TVQBlockSend& send);
    // An after-block step that counts the bytes of every block but the start as sent and
    // posts their percentage.
    std::function<void(const TVQBlockSend::Block&)> CountSentBlocks();

    // Switches the multiplexer to the port (the context's port and the operation's port
    // follow it at once, so a failure names the port).
    bool SwitchPort(int port);
    // The switch back after a failure: the failure already told is the one the user
    // sees, so a line that has died meanwhile adds no second error.
    void SwitchBackAfterFailure(int port);
    // Step 1, "Clearing the memory...", the clear command, then "memory cleared" and step 2.
    bool ClearMemory();
    // Clears the memory after a cancel; C006 when that fails.
    void CancelCleanup();
    // When the user has cancelled: clears the panel again (CancelCleanup), true.
    bool CancelledAndCleanedUp();

private:
    static bool ChecksCancel(TVQBlockSend::CancelCheck check, int phase);

    TVQOperationReport& report_;
    TVQXComm& link_;
};

}  // namespace vq
