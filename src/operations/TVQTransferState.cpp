/*
 * Keeps what the progress window shows and decides what its owner must do next. The constructor
 * picks the title and row labels for the operation, Started and Closed move the phase, and Apply
 * takes in each notification. Progress passes from Apply to ApplyProgress and, unless firmware is
 * being written, to ApplyStep, which maps step numbers to rows. No box is shown here: the returned
 * Action tells the caller to show an error or to close with success, and the texts for that are
 * stored before the return.
 */
#include "TVQTransferState.h"

#include "TVQOperationContext.h"
#include "TVQOperationStrings.h"

namespace vq {

namespace {

using S = TVQOperationStrings;
// Both the title model of the multiplexer and the last valid index of kSuffixes in TitleFor, so
// the two must change together.
constexpr int kMultiplexer = 6;

}  // namespace

TVQTransferState::TVQTransferState(int operation) : operation_(operation) {
    if (operation == TVQOperationContext::kRead) {
        // Reading uses only rows 1 to 4 of labels_, so 0 and 5 are hidden, and the return keeps
        // the write labels from overwriting the texts.
        title_ = S::Text(S::kReadingTitle);
        labels_[0].visible = false;
        labels_[1].text = S::Text(S::kReadLabelSysAttr);
        labels_[2].text = S::Text(S::kReadLabelMessages);
        labels_[3].text = S::Text(S::kReadLabelTags);
        labels_[4].text = S::Text(S::kReadLabelPlcAttr);
        labels_[5].visible = false;
        return;
    }
    for (int n = 0; n < kSteps; ++n) {
        // The write labels must have consecutive string ids: row 2 takes kWriteLabelFirst + 2.
        labels_[static_cast<std::size_t>(n)].text = S::Text(S::kWriteLabelFirst + static_cast<unsigned>(n));
    }
    title_ = S::Text(IsFirmware() ? S::kFirmwareTitle : S::kWritingTitle);
}

bool TVQTransferState::IsFirmware() const {
    return operation_ == TVQOperationContext::kPanelFirmware ||
           operation_ == TVQOperationContext::kMuxFirmware;
}

void TVQTransferState::Started() {
    phase_ = Phase::kRunning;
    // Only the last error is cleared for a new try; the percentage and the rows stay until
    // notifications change them.
    errorText_.clear();
}

void TVQTransferState::Closed() {
    cancelEnabled_ = false;
    phase_ = Phase::kClosed;
}

std::string TVQTransferState::PercentText() const { return std::to_string(percent_) + "%"; }

// Port 2 with model 6 gives "Port 2 - Multiplexer Panel"; port 0 with model 0 gives just "COM
// Port". Operations other than read and write, and models outside 0 to 6, get the plain writing
// title.
std::string TVQTransferState::TitleFor(int operation, int titleModel, int port) {
    const std::string writing = S::Text(S::kWritingTitle);
    if (operation != TVQOperationContext::kWrite && operation != TVQOperationContext::kRead) return writing;
    static const char* const kSuffixes[] = {"",
                                            " - VQ-M1/VQ-M1V Panel",
                                            " - VQ-M1L Panel",
                                            " - VQ-M1P/VQ-M1PV Panel",
                                            " - VQ-M2 Panel",
                                            " - VQ-S1 Panel",
                                            " - Multiplexer Panel"};
    if (titleModel < 0 || titleModel > kMultiplexer) return writing;
    const std::string portText = port == 0 ? "COM Port" : "Port " + std::to_string(port);
    return portText + kSuffixes[titleModel];
}

void TVQTransferState::CloseButton() {
    cancelCaption_ = kClose;
    cancelEnabled_ = true;
}

TVQTransferState::Action TVQTransferState::Apply(const TVQNotification& notification, bool multiPanel) {
    if (phase_ == Phase::kClosed) {
        // The clean-up after a cancel may still fail (C006): the user must hear of it.
        return notification.kind == TVQNotification::Kind::kError ? Action::kShowError : Action::kNone;
    }
    switch (notification.kind) {
        case TVQNotification::Kind::kProgress:
            return ApplyProgress(notification, multiPanel);
        case TVQNotification::Kind::kError:
            errorText_ = notification.message;
            // Back to ready rather than closed, so the window stays open and the operation can be
            // started again.
            phase_ = Phase::kReady;
            return Action::kShowError;
        case TVQNotification::Kind::kTitle:
            title_ = TitleFor(operation_, notification.titleModel, notification.port);
            return Action::kNone;
        case TVQNotification::Kind::kEnded:
            return Action::kNone;
    }
    return Action::kNone;
}

TVQTransferState::Action TVQTransferState::ApplyProgress(const TVQNotification& notification,
                                                         bool multiPanel) {
    // Taken before the step is looked at, so a step number that ApplyStep ignores still moves the
    // percentage.
    percent_ = notification.percent;
    if (IsFirmware()) {
        // Firmware has no rows to advance: the message is the status, and finishing changes the
        // button caption without asking for a success box.
        statusText_ = notification.message;
        if (notification.finished) cancelCaption_ = kClose;
        return Action::kNone;
    }
    return ApplyStep(notification, multiPanel);
}

TVQTransferState::Action TVQTransferState::Succeed(bool finished, const std::string& text) {
    if (!finished) return Action::kNone;
    // Stored before the action is returned, because the caller reads the text when it acts on it.
    successText_ = text;
    return Action::kCloseWithSuccess;
}

// For a panel write the numbers link up through steps 1, 11, 7, 3, 9, 5 and 6: each one calls Show
// with the number the one before passed to Enable. Step 11, for example, shows 1 and enables 2,
// then step 7 shows 2 and enables 3.
TVQTransferState::Action TVQTransferState::ApplyStep(const TVQNotification& notification, bool multiPanel) {
    const bool multiplexer = notification.titleModel == kMultiplexer;
    switch (notification.step) {
        case 1:
            Enable(1);
            break;
        case 3:
            Enable(4);
            Show(3);
            break;
        case 5:
            Enable(6);
            // A multiplexer write has the shorter chain 1, 7, 5, 6: step 7 shows 1 and enables 3,
            // so this step has to show 3, not 5.
            Show(multiplexer ? 3 : 5);
            break;
        case 6:
            CloseButton();
            Show(6);
            break;
        case 7:
            statusText_.clear();
            Enable(3);
            Show(multiplexer ? 1 : 2);
            break;
        case 9:
            Enable(5);
            if (!multiplexer) Show(4);
            break;
        case 11:
            Show(1);
            Enable(2);
            break;
        // Reading starts its chain at 2 and goes on through steps 14, 21, 15 and 16, matching the
        // visible rows.
        case 13:
            Enable(2);
            break;
        case 14:
            Show(2);
            Enable(3);
            break;
        case 15:
            Enable(5);
            Show(4);
            break;
        case 16:
            CloseButton();
            Show(5);
            break;
        case 17:
            statusText_ = notification.message;
            break;
        case 18:
            // Takes back all marks and enabled rows, so the steps can run through again;
            // percentage, title and status text are kept.
            marks_.fill(false);
            for (Label& label : labels_) label.enabled = false;
            break;
        case 19:
            // The wording follows the project's multi-panel setting, not the model in the
            // notification. With finished false nothing happens.
            return Succeed(notification.finished, S::Text(multiPanel ? S::kWrittenMulti : S::kWritten));
        case 20:
            return Succeed(notification.finished, S::Text(multiPanel ? S::kReadMulti : S::kRead));
        case 21:
            Enable(4);
            if (!multiplexer) Show(3);
            break;
        default:
            break;
    }
    return Action::kNone;
}

}  // namespace vq
