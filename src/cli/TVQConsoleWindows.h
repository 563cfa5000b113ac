// The windows of the panel commands on the console: the progress window becomes the
// progress line (a caption with the device and the step, a bar and the percentage) and
// Ctrl-C, SIGTERM and SIGHUP its Cancel button; the panel information is printed one
// KEY<TAB>VALUE a line (the lines of a value joined with "; "); the firmware file is the
// one named on the command line, after the window's caution; the incomplete data window
// prints its text and details.
#pragma once

#include <array>
#include <atomic>
#include <iosfwd>
#include <string>

#include "operations/TVQOperationObserver.h"
#include "operations/TVQPanelCommandWindows.h"

namespace vq {

class TVQProgressBar;
class TVQTransfer;

class TVQConsoleWindows : public TVQPanelCommandWindows, private TVQOperationObserver {
public:
    static constexpr const char* kCancelledText = "vqscribon-cli: cancelled.";

    // Prints results on out and draws progress on bar; firmwareFile answers the firmware
    // file window.
    TVQConsoleWindows(std::ostream& out, TVQProgressBar& bar, std::string firmwareFile);

    void RunTransfer(TVQTransfer& transfer) override;
    void ShowPanelInformation(const TVQPanelInfo& info) override;
    bool ChooseFirmwareFile(int operation, std::string& path) override;
    void ShowIncompleteData(const std::string& details) override;

    // Whether the last transfer was cancelled with Ctrl-C, SIGTERM or SIGHUP.
    bool WasCancelled() const { return cancelled_; }

    // The caption of the progress line: the window title, the step in progress and the
    // status text.
    static std::string Caption(const std::string& title, const std::string& step, const std::string& status);
    // A value of the panel information on one line: its lines joined with "; ", the
    // first as it is, the others without their indent; empty lines dropped.
    static std::string OneLine(const std::string& value);

private:
    void OnProgress(const TVQNotification& notification) override;
    void OnError(const TVQNotification& notification) override;
    void OnTitle(const TVQNotification& notification) override;
    void Redraw();
    // The label that has just been enabled becomes the step shown.
    void FollowSteps();

    std::ostream& out_;
    TVQProgressBar& bar_;
    std::string firmwareFile_;
    TVQTransfer* transfer_ = nullptr;
    std::array<bool, 6> enabled_{};
    std::string step_;
    bool cancelled_ = false;
};

}  // namespace vq
