// What the progress window of a long operation shows and allows, and how each
// notification of the operation changes it: the title, the six step labels with their
// check marks, the percentage, the status text and the buttons. The window draws this
// state; the rules live here, so the command line and the windows show the same.
#pragma once

#include <array>
#include <string>

#include "TVQNotification.h"

namespace vq {

class TVQTransferState {
public:
    static constexpr int kSteps = 6;
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kClose = "Close";

    enum class Phase { kReady, kRunning, kClosed };
    // What the window does besides drawing the new state.
    enum class Action { kNone, kShowError, kCloseWithSuccess };

    struct Label {
        std::string text;
        bool visible = true;
        bool enabled = false;
    };

    explicit TVQTransferState(int operation);

    // Start pressed: the port list and Start are disabled until an error.
    void Started();
    // Cancel pressed (or the window closed): the dialog ends.
    void Closed();
    // A notification taken from the operation; multiPanel says which success text to show.
    Action Apply(const TVQNotification& notification, bool multiPanel);

    int Operation() const { return operation_; }
    Phase GetPhase() const { return phase_; }
    const std::string& Title() const { return title_; }
    // Labels and marks 1-6.
    const Label& StepLabel(int n) const { return labels_.at(static_cast<std::size_t>(n - 1)); }
    bool MarkShown(int n) const { return marks_.at(static_cast<std::size_t>(n - 1)); }
    int Percent() const { return percent_; }
    std::string PercentText() const;
    const std::string& StatusText() const { return statusText_; }
    const std::string& ErrorText() const { return errorText_; }
    const std::string& CancelCaption() const { return cancelCaption_; }
    bool CancelEnabled() const { return cancelEnabled_; }
    bool PortListEnabled() const { return phase_ == Phase::kReady; }
    bool StartEnabled() const { return phase_ == Phase::kReady; }
    // The message shown once the window has closed after a successful write or read.
    const std::string& SuccessText() const { return successText_; }

    // The title for a title model code and port: "Port %d" or "COM Port", then the model.
    static std::string TitleFor(int operation, int titleModel, int port);

private:
    bool IsFirmware() const;
    Action ApplyProgress(const TVQNotification& notification, bool multiPanel);
    Action ApplyStep(const TVQNotification& notification, bool multiPanel);
    void Enable(int n) { labels_.at(static_cast<std::size_t>(n - 1)).enabled = true; }
    void Show(int n) { marks_.at(static_cast<std::size_t>(n - 1)) = true; }
    void CloseButton();
    Action Succeed(bool finished, const std::string& text);

    int operation_;
    Phase phase_ = Phase::kReady;
    std::string title_;
    std::array<Label, kSteps> labels_;
    std::array<bool, kSteps> marks_{};
    int percent_ = 0;
    std::string statusText_;
    std::string errorText_;
    std::string cancelCaption_ = kCancel;
    bool cancelEnabled_ = true;
    std::string successText_;
};

}  // namespace vq
