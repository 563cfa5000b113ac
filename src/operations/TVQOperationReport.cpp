#include "TVQOperationReport.h"

#include <optional>

#include "TVQOperationContext.h"
#include "TVQOperationStrings.h"
#include "link/TVQReplyCheck.h"
#include "link/TVQXComm.h"
#include "model/TVQPortTable.h"
#include "model/TVQProject.h"

namespace vq {

using S = TVQOperationStrings;

// How long the window is given to draw the last percentage before the closing step.
constexpr int kLastPercentWaitMs = 50;

// The port is copied once. Later changes of the context's port, such as those PostTitle makes, do
// not reach CurrentPort(), and SetCurrentPort leaves the context alone.
TVQOperationReport::TVQOperationReport(TVQOperationContext& context)
    : context_(context), currentPort_(context.Port()) {}

TVQProject& TVQOperationReport::Project() const { return context_.Project(); }

TVQPanel* TVQOperationReport::CurrentPanel() const { return Project().CurrentPanel(); }

const TVQOperationEnvironment& TVQOperationReport::Environment() const { return context_.Environment(); }

void TVQOperationReport::ShowStatus(unsigned stringId) { PostMessage(S::Text(stringId)); }

void TVQOperationReport::PostStep(int step) {
    if (IsCancelled()) return;
    context_.SetStep(step);
    context_.PostProgress();
}

void TVQOperationReport::PostTitle(int model, int port) {
    if (IsCancelled()) return;
    context_.SetTitleModel(model);
    context_.SetPort(port);
    context_.PostTitle();
}

std::string TVQOperationReport::PortPart(int port) {
    if (port == 0) return "COM Port. ";
    if (port >= 1 && port <= TVQPortTable::kPortCount) return "Port " + std::to_string(port) + ". ";
    return "";
}

// The port named is the context's, not CurrentPort(). With port 3, "Unknown Error" becomes "ERROR
// On Port 3. Unknown Error"; with port 0 it becomes "ERROR On COM Port. Unknown Error".
void TVQOperationReport::ReportError(const std::string& text) {
    context_.SetMessage(kErrorPrefix + PortPart(context_.Port()) + text);
    context_.PostError();
}

void TVQOperationReport::ReportError(unsigned stringId) { ReportError(S::Text(stringId)); }

void TVQOperationReport::ReportText(const std::string& text) {
    context_.SetMessage(text);
    context_.PostError();
}

void TVQOperationReport::ReportReplyFailure(const TVQXResp* reply) {
    // An empty result means there is nothing to tell the user, so no error is posted.
    if (const std::optional<std::string> text = TVQReplyCheck::FailureText(reply, IsCancelled())) {
        ReportError(*text);
    }
}

// On false the failure has already been passed to ReportReplyFailure, so a caller should stop
// without reporting it again.
bool TVQOperationReport::IsAcknowledged(const TVQXResp* reply) {
    if (TVQReplyCheck::IsAcknowledged(reply)) return true;
    ReportReplyFailure(reply);
    return false;
}

bool TVQOperationReport::IsCancelled() const { return context_.IsCancelled(); }

void TVQOperationReport::SetMessage(const std::string& text) { context_.SetMessage(text); }

void TVQOperationReport::SetPercent(int percent) { context_.SetPercent(percent); }

void TVQOperationReport::PostProgress() { context_.PostProgress(); }

void TVQOperationReport::PostMessage(const std::string& text) {
    context_.SetMessage(text);
    context_.PostProgress();
}

void TVQOperationReport::UpdatePercent() {
    context_.SetPercent(progress_.Percent());
    context_.PostProgress();
}

void TVQOperationReport::CountSent(std::int64_t bytes) {
    progress_.Add(bytes);
    UpdatePercent();
}

bool TVQOperationReport::Succeed(int step) {
    if (!context_.SetFinished()) return false;
    context_.SetPercent(100);
    Sleep(kLastPercentWaitMs);
    PostStep(step);
    return true;
}

void TVQOperationReport::Note(const std::string& text) const { TVQXComm::CommTraceNote(text); }

void TVQOperationReport::Sleep(int ms) const {
    // The window is not left waiting for what was posted before the pause.
    context_.ReleaseWindowWake();
    context_.Environment().Sleep(ms);
}

bool TVQOperationReport::RunOnWindowThread(const std::function<void()>& work) const {
    return context_.RunOnWindowThread(work);
}

}  // namespace vq
