/*
 * Runs one piece of work at a time on its own thread and brings that thread to an orderly end.
 * Cancelling only sets a flag in the context, which the work has to notice; the join then waits
 * for it. While the window thread waits it keeps serving the worker's requests, since otherwise
 * each side would wait for the other.
 */
#include "TVQOperationWorker.h"

#include <exception>
#include <string>

#include "TVQOperationContext.h"
#include "TVQOperationStrings.h"
#include "TVQProjectHelper.h"
#include "TVQWindowThreadHost.h"
#include "platform/UiHost.h"

namespace vq {

TVQOperationWorker::TVQOperationWorker(TVQOperationContext& context) : context_(context) {}

// A thread that has ended by itself still needs the join, because destroying a joinable
// std::thread ends the program.
TVQOperationWorker::~TVQOperationWorker() {
    if (running_) context_.Cancel();
    Join();
}

bool TVQOperationWorker::Start() { return Start(&TVQOperationWorker::Run); }

// An exception leaving the thread function would end the program, so work has to catch its own.
bool TVQOperationWorker::Start(Work work) {
    if (running_) return false;
    Join();
    // Set before the thread exists, so even very short work cannot have its final false
    // overwritten.
    running_ = true;
    joinPending_ = false;
    thread_ = std::thread([this, work = std::move(work)] {
        {
            TVQWindowThreadHost host(context_);
            const ScopedThreadHost ownHost(host);
            work(context_);
        }
        // Cleared before the end notification is posted, so whoever receives that finds
        // IsRunning() false and may call Start again. The inner block has already removed the
        // thread's host.
        running_ = false;
        context_.PostEnded();
    });
    return true;
}

void TVQOperationWorker::Cancel() {
    context_.Cancel();
    Join();
}

void TVQOperationWorker::RequestCancel() { context_.Cancel(); }

void TVQOperationWorker::Join() {
    if (!thread_.joinable()) return;
    // The worker waits for the request this thread is running: joining here would wait
    // for ever.
    if (context_.IsRunningRequest()) {
        joinPending_ = true;
        return;
    }
    if (context_.IsWindowThread()) context_.ServeRequestsUntil([this] { return !running_; });
    // On the window thread running_ is already false here, so only the thread's last few
    // statements are left to wait for.
    thread_.join();
    joinPending_ = false;
}

void TVQOperationWorker::Run(TVQOperationContext& context) {
    TVQProjectHelper helper(context);
    // Nothing may escape a thread; a failure the operation did not foresee still ends it
    // with a message.
    try {
        switch (context.Operation()) {
            case TVQOperationContext::kWrite:
                helper.WriteProject();
                break;
            case TVQOperationContext::kRead:
                helper.ReadProject();
                break;
            case TVQOperationContext::kPanelFirmware:
                helper.UpgradePanelFirmware(context.FirmwareFile());
                break;
            case TVQOperationContext::kMuxFirmware:
                helper.UpgradeMultiplexerFirmware(context.FirmwareFile());
                break;
            default:
                break;
        }
    } catch (const std::exception& error) {
        helper.ReportText(std::string(TVQOperationStrings::Text(TVQOperationStrings::kUnknownError)) + ": " +
                          error.what());
    }
}

}  // namespace vq
