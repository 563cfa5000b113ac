#include "TVQLinkSteps.h"

#include "TVQOperationContext.h"
#include "TVQOperationSteps.h"
#include "TVQOperationStrings.h"
#include "link/TVQBlockCmd.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQReplyCheck.h"
#include "link/TVQSwitchPrtCmd.h"
#include "link/TVQXComm.h"

namespace vq {

using S = TVQOperationStrings;
using Steps = TVQOperationSteps;

std::unique_ptr<TVQXComm> TVQLinkSteps::Open(TVQOperationReport& report) {
    TVQOperationContext& context = report.Context();
    std::unique_ptr<TVQXComm> link = context.Environment().OpenLink(context.PortName(), &report.Project());
    if (!link) {
        report.ReportText(TVQXComm::kOpenErrorText);
        return nullptr;
    }
    if (!link->IsOpen()) {
        report.ReportText(link->ErrorText());
        return nullptr;
    }
    // What the operation posts between two exchanges wakes the window only once the next
    // command is on the line.
    link->SetLineWatch([&context](TVQXComm::LineState state) {
        // The watch keeps a reference to the context, which must therefore outlive the link.
        if (state == TVQXComm::LineState::kIdle) {
            context.HoldWindowWake();
        } else {
            context.ReleaseWindowWake();
        }
    });
    return link;
}

std::unique_ptr<TVQXResp> TVQLinkSteps::Transact(TVQXCmd& command) { return link_.Transact(command); }

bool TVQLinkSteps::Acknowledged(TVQXCmd& command) { return report_.IsAcknowledged(Transact(command).get()); }

bool TVQLinkSteps::Answered(TVQXCmd& command) {
    const std::unique_ptr<TVQXResp> reply = Transact(command);
    if (TVQReplyCheck::IsAnswered(reply.get())) return true;
    report_.ReportReplyFailure(reply.get());
    return false;
}

void TVQLinkSteps::Send(TVQXCmd& command) { Transact(command); }

// With kDataBlocksWithCleanup, a cancel raised before the start block still lets that block go and
// stops the transfer at the first data block; one raised after the check of the final data block
// does not stop the last block.
bool TVQLinkSteps::ChecksCancel(TVQBlockSend::CancelCheck check, int phase) {
    switch (check) {
        case TVQBlockSend::CancelCheck::kEveryBlockQuietly:
            return true;
        case TVQBlockSend::CancelCheck::kAfterStartWithCleanup:
            return phase != TVQBlockCmd::kPhaseStart;
        case TVQBlockSend::CancelCheck::kDataBlocksWithCleanup:
            return phase == TVQBlockCmd::kPhaseData;
    }
    return true;
}

// An empty plan returns true without sending anything. A block that is not accepted ends the
// transfer without CancelCleanup, which belongs to a cancel.
bool TVQLinkSteps::SendBlocks(const TVQBlockSend& send) {
    for (const TVQBlockSend::Block& block : send.plan) {
        if (send.before) send.before(block);
        if (ChecksCancel(send.cancel, block.phase) && report_.IsCancelled()) {
            if (send.cancel != TVQBlockSend::CancelCheck::kEveryBlockQuietly) CancelCleanup();
            return false;
        }
        TVQBlockCmd command(send.opcode, block.phase, send.source, block.number, block.from, block.to);
        const bool accepted =
            send.reply == TVQBlockSend::ReplyCheck::kAcknowledged ? Acknowledged(command) : Answered(command);
        if (!accepted) return false;
        if (send.after) send.after(block);
    }
    return true;
}

// Captures the report, not these steps, so the function may outlive this object but not the
// report.
std::function<void(const TVQBlockSend::Block&)> TVQLinkSteps::CountSentBlocks() {
    return [&report = report_](const TVQBlockSend::Block& block) {
        if (block.phase != TVQBlockCmd::kPhaseStart) report.CountSent(TVQBlockSend::Size(block));
    };
}

// The project's port table is not set here; callers that need it to follow do so after the switch
// has succeeded.
bool TVQLinkSteps::SwitchPort(int port) {
    report_.Context().SetPort(port);
    report_.SetCurrentPort(port);
    TVQSwitchPrtCmd command(port);
    return Answered(command);
}

void TVQLinkSteps::SwitchBackAfterFailure(int port) {
    report_.Context().SetPort(port);
    report_.SetCurrentPort(port);
    TVQSwitchPrtCmd command(port);
    Send(command);
}

bool TVQLinkSteps::ClearMemory() {
    TVQOperationContext& context = report_.Context();
    context.SetStep(Steps::kStepClearStart);
    report_.ShowStatus(S::kClearingMemory);
    TVQClrMemCmd command;
    if (!Acknowledged(command)) return false;
    context.SetMessage("memory cleared");
    context.SetStep(Steps::kStepClearDone);
    context.PostProgress();
    return true;
}

void TVQLinkSteps::CancelCleanup() {
    TVQClrMemCmd command;
    if (!TVQReplyCheck::IsAcknowledged(Transact(command).get())) {
        report_.ReportError(S::kCleanupFailed);
        return;
    }
    report_.Context().SetClearedAfterCancel(report_.Context().Port());
}

bool TVQLinkSteps::CancelledAndCleanedUp() {
    if (!report_.IsCancelled()) return false;
    CancelCleanup();
    return true;
}

}  // namespace vq
