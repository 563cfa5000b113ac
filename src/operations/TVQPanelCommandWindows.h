// The windows the panel commands open: the progress window of a long operation, the
// panel information window, the firmware file window, the incomplete data window and
// the window of a refused write.
// The command line implements them now, the windowed application later.
#pragma once

#include <string>
#include <vector>

namespace vq {

struct TVQPanelInfo;
class TVQTransfer;

class TVQPanelCommandWindows {
public:
    // The caution the firmware file window shows.
    static constexpr const char* kFirmwareCaution =
        "Loading the firmware will replace the current firmware in the panel and the user program in the "
        "panel "
        "will be lost when the firmware is updated. Press OK to continue.";
    // The incomplete data window's own text.
    static constexpr const char* kIncompleteData =
        "Panel program can not be uploaded as it has incomplete data. ";

    virtual ~TVQPanelCommandWindows() = default;

    // The progress window, modal: lets the user start (Start with a port), follow and
    // cancel the transfer, and returns once the window has ended.
    virtual void RunTransfer(TVQTransfer& transfer) = 0;
    // The panel information window.
    virtual void ShowPanelInformation(const TVQPanelInfo& info) = 0;
    // The firmware file window for a panel (operation 2) or multiplexer (operation 3)
    // firmware: true with the chosen path on OK.
    virtual bool ChooseFirmwareFile(int operation, std::string& path) = 0;
    // The incomplete data window; details are the lines its "&Details..." button shows.
    virtual void ShowIncompleteData(const std::string& details) = 0;
    // The window of a write the pre-flight check refused; findings are the lines its
    // "&Details..." button shows.
    virtual void ShowRefusedWrite(const std::vector<std::string>& findings) = 0;
    // What became of an operation that ended without a box saying so (a cancelled write),
    // where the window tells its state (the status bar); nowhere by default.
    virtual void ShowStatus(const std::string& text) { (void)text; }
};

}  // namespace vq
