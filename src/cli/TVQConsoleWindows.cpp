/*
 * Runs a transfer on the console by pumping it in a loop on the calling thread, while this object
 * listens as the transfer's window. Progress and title notifications carry nothing used here: each
 * one triggers a redraw that reads the transfer's state afresh, works out the current step, and
 * passes both to the bar and, when set, to the JSON lines. The step and its enabled flags persist
 * between redraws and are reset for each transfer. The remaining methods turn what a window would
 * show into message boxes or lines of text.
 */
#include "TVQConsoleWindows.h"

#include <algorithm>
#include <ostream>

#include "TVQInterruptAsCancel.h"
#include "TVQJsonProgress.h"
#include "TVQProgressBar.h"
#include "app/TVQPreflightCheck.h"
#include "operations/TVQPanelInfo.h"
#include "operations/TVQTransfer.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// Strips line feeds and spaces from the end only. A text made of nothing else becomes empty, which
// the callers below treat as absent.
std::string WithoutTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

TVQConsoleWindows::TVQConsoleWindows(std::ostream& out, TVQProgressBar& bar, std::string firmwareFile)
    : out_(out), bar_(bar), firmwareFile_(std::move(firmwareFile)) {}

std::string TVQConsoleWindows::Caption(const std::string& title, const std::string& step,
                                       const std::string& status) {
    // The title is taken untrimmed; only the step and the status lose their trailing breaks. Title
    // "Write", step "Erase\n" and an empty status give "Write: Erase". With an empty title the
    // first part present gets no colon before it.
    std::string caption = title;
    for (const std::string* part : {&step, &status}) {
        const std::string text = WithoutTrailingBreaks(*part);
        if (!text.empty()) caption += (caption.empty() ? "" : ": ") + text;
    }
    return caption;
}

void TVQConsoleWindows::RunTransfer(TVQTransfer& transfer) {
    // Set before SetWindow, because a notification leads to Redraw, which reads the state through
    // this pointer.
    transfer_ = &transfer;
    // Cleared flags make the first enabled label count as new, so a second transfer on this object
    // doesn't start with the step of the one before.
    enabled_ = {};
    step_.clear();
    cancelled_ = false;
    transfer.SetWindow(this);
    {
        // The enclosing block ends this object's life before the closing messages, so a signal
        // during those is no longer taken as a cancel.
        const TVQInterruptAsCancel cancelOnInterrupt;
        // The console's Start button: the port of the command line.
        if (transfer.Start(transfer.Context().PortName())) {
            Redraw();
            bool interruptTaken = false;
            // Signals are looked at between two Pump calls. After a cancel the loop keeps going
            // until Pump returns false, so the transfer can run its own ending.
            while (transfer.Pump(std::chrono::milliseconds(100))) {
                // Interrupted stays true once a signal has come, so without interruptTaken Cancel
                // would be called again on each round.
                if (TVQInterruptAsCancel::Interrupted() && !interruptTaken) {
                    interruptTaken = true;
                    bar_.Finish();
                    // Too late for a transfer that has finished: it ends with its success.
                    cancelled_ = transfer.Cancel();
                }
            }
        }
    }
    bar_.Finish();
    // Detached before the pointer is cleared and before the messages, so the transfer keeps no
    // reference to a window that has stopped following it.
    transfer.SetWindow(nullptr);
    transfer_ = nullptr;
    if (cancelled_) MessageBox(kCancelledText);
    // A firmware window stays open with its last status; the console says it once.
    const int operation = transfer.Context().Operation();
    if ((operation == TVQOperationContext::kPanelFirmware ||
         operation == TVQOperationContext::kMuxFirmware) &&
        transfer.Context().IsFinished()) {
        MessageBox(transfer.State().StatusText());
    }
}

void TVQConsoleWindows::FollowSteps() { FollowSteps(transfer_->State(), enabled_, step_); }

void TVQConsoleWindows::FollowSteps(const TVQTransferState& state, std::array<bool, 6>& enabled,
                                    std::string& step) {
    // Looks for labels going from disabled to enabled. With 1 enabled before and 1 and 2 now, step
    // becomes label 2; if several turn on at once, the highest number wins. A label that goes off
    // leaves step alone but can be picked again later. Steps count from 1 and the array from 0, so
    // kSteps must not exceed the array's 6 entries.
    for (int n = 1; n <= TVQTransferState::kSteps; ++n) {
        const bool now = state.StepLabel(n).enabled;
        if (now && !enabled[static_cast<std::size_t>(n - 1)]) step = state.StepLabel(n).text;
        enabled[static_cast<std::size_t>(n - 1)] = now;
    }
}

void TVQConsoleWindows::Redraw() {
    if (transfer_ == nullptr) return;
    // Must come before the drawing, since both the bar's caption and the JSON lines use step_.
    FollowSteps();
    const TVQTransferState& state = transfer_->State();
    bar_.Draw(Caption(state.Title(), step_, state.StatusText()), state.Percent());
    if (json_ != nullptr) json_->Take(state, step_);
}

void TVQConsoleWindows::OnProgress(const TVQNotification&) { Redraw(); }

void TVQConsoleWindows::OnError(const TVQNotification&) {
    // The transfer shows the error next; the line goes first.
    bar_.Finish();
}

void TVQConsoleWindows::OnTitle(const TVQNotification&) { Redraw(); }

std::string TVQConsoleWindows::OneLine(const std::string& value) {
    std::string line;
    std::size_t start = 0;
    // The bound includes size() so that the piece after the last line feed is handled too; substr
    // at size() is valid and gives an empty string. "  A \n   B\n\nC" becomes "  A; B; C".
    while (start <= value.size()) {
        const std::size_t end = std::min(value.find('\n', start), value.size());
        std::string part = WithoutTrailingBreaks(value.substr(start, end - start));
        // The first line keeps its indent as the window shows it; the others join it.
        if (!line.empty()) part.erase(0, part.find_first_not_of(' '));
        if (!part.empty() && part.find_first_not_of(' ') != std::string::npos) {
            line += (line.empty() ? "" : "; ") + part;
        }
        start = end + 1;
    }
    return line;
}

std::vector<std::pair<std::string, std::string>> TVQConsoleWindows::InformationFields(
    const TVQPanelInfo& info) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [caption, value] : info.Fields())
        fields.emplace_back(WithoutTrailingBreaks(caption), OneLine(value));
    return fields;
}

void TVQConsoleWindows::ShowPanelInformation(const TVQPanelInfo& info) {
    std::vector<std::pair<std::string, std::string>> fields = InformationFields(info);
    if (json_ != nullptr) {
        json_->SetInformation(std::move(fields));
        return;
    }
    for (const auto& [key, value] : fields) out_ << key << '\t' << value << '\n';
    // Makes the fields visible at once even when the stream is a pipe or a file.
    out_.flush();
}

bool TVQConsoleWindows::ChooseFirmwareFile(int, std::string& path) {
    // Any answer other than OK leaves path untouched and returns false.
    if (MessageBox(kFirmwareCaution, "", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return false;
    path = firmwareFile_;
    return true;
}

void TVQConsoleWindows::ShowIncompleteData(const std::string& details) {
    // The window's text, then what its "&Details..." button shows.
    MessageBox(std::string(kIncompleteData) + (details.empty() ? "" : "\n" + WithoutTrailingBreaks(details)),
               "", MB_ICONEXCLAMATION);
}

void TVQConsoleWindows::ShowRefusedWrite(const std::vector<std::string>& findings) {
    std::string text = TVQPreflightCheck::kRefusedText;
    for (const std::string& line : findings) text += "\n" + line;
    MessageBox(text, "", MB_ICONSTOP);
}

}  // namespace vq
