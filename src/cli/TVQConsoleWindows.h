// The windows of the panel commands on the console: the progress window becomes the
// progress line (a caption with the device and the step, a bar and the percentage) and
// Ctrl-C, SIGTERM and SIGHUP its Cancel button; the panel information is printed one
// KEY<TAB>VALUE a line (the lines of a value joined with "; "); the firmware file is the
// one named on the command line, after the window's caution; the incomplete data window
// and the window of a refused write print their text and details.
#pragma once

#include <array>
#include <atomic>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "operations/TVQOperationObserver.h"
#include "operations/TVQPanelCommandWindows.h"

namespace vq {

class TVQJsonProgress;
class TVQProgressBar;
class TVQTransfer;
class TVQTransferState;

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
    void ShowRefusedWrite(const std::vector<std::string>& findings) override;

    // With --progress json: the transfer's state goes there after each notification, and
    // the panel information into its result instead of onto the results stream.
    void SetJsonProgress(TVQJsonProgress* json) { json_ = json; }

    // Whether the last transfer was cancelled with Ctrl-C, SIGTERM or SIGHUP.
    bool WasCancelled() const { return cancelled_; }

    // The caption of the progress line: the window title, the step in progress and the
    // status text.
    static std::string Caption(const std::string& title, const std::string& step, const std::string& status);
    // The label that has just been enabled in state becomes step; enabled is what was
    // enabled before, and becomes what is now.
    static void FollowSteps(const TVQTransferState& state, std::array<bool, 6>& enabled, std::string& step);
    // The panel information as it is printed: each caption without its trailing breaks,
    // each value on one line.
    static std::vector<std::pair<std::string, std::string>> InformationFields(const TVQPanelInfo& info);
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
    TVQJsonProgress* json_ = nullptr;
    TVQTransfer* transfer_ = nullptr;
    std::array<bool, 6> enabled_{};
    std::string step_;
    bool cancelled_ = false;
};

}  // namespace vq
