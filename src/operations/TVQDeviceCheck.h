// Whether the device on the link is the one the project configures: its model, and for a
// panel the firmware revision this program can work with; and what the panel
// information window shows of it.
#pragma once

#include <memory>
#include <string>

namespace vq {

class TVQLinkSteps;
class TVQMuxStatusIdResp;
struct TVQOperationEnvironment;
class TVQOperationReport;
class TVQStatusIdResp;
struct TVQPanelInfo;

class TVQDeviceCheck {
public:
    static constexpr const char* kFirmwareRevisionInvalid = "Not a valid firmware revision number";
    // %s: the revision, then the firmware folder.
    static constexpr const char* kOldFirmware =
        "The panel has an older version of the firmware (%s) which is not compatible \nwith this program "
        "loader.  Some of the latest panel features may not be \navailable in this firmware. The latest "
        "firmware is available in directory:\n%s  \nPlease use Panel->Upgrade Firmware option to upload new "
        "firmware to the panel.";

    // The report must outlive the check.
    explicit TVQDeviceCheck(TVQOperationReport& report) : report_(report) {}

    // The panel of the project's current port, with errorId when another model answers;
    // a firmware revision below 'B' is refused with a message box of its own.
    bool CheckPanel(TVQLinkSteps& link, unsigned errorId, std::unique_ptr<TVQStatusIdResp>* status = nullptr);
    bool CheckMultiplexer(TVQLinkSteps& link, std::unique_ptr<TVQMuxStatusIdResp>* status = nullptr);
    // Letters 'B' and later (in either case) pass; 'A' and anything but a letter are
    // refused with a box.
    bool CheckFirmwareRevision(char letter, int number);
    // The firmware folder named by the older-firmware message.
    static std::string FirmwareFolder(const TVQOperationEnvironment& environment);

    // The connected panel (C001 check) or, in a multi-panel system, the multiplexer.
    bool ReadInformation(TVQLinkSteps& link, TVQPanelInfo& info);

private:
    TVQOperationReport& report_;
};

}  // namespace vq
