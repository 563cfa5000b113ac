/*
 * Asks the device on the link for its status and compares the answer with what the project
 * configures. A panel must match by model and then pass the firmware revision test, while a
 * multiplexer is judged by its model code alone. Both checks look for a cancel once the reply is
 * in, before they judge it. ReadInformation picks one of the two and builds the window's data from
 * the status that check hands out.
 */
#include "TVQDeviceCheck.h"

#include <cctype>

#include "TVQLinkSteps.h"
#include "TVQOperationEnvironment.h"
#include "TVQOperationReport.h"
#include "TVQOperationStrings.h"
#include "TVQPanelInfo.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"

namespace vq {

using S = TVQOperationStrings;

std::string TVQDeviceCheck::FirmwareFolder(const TVQOperationEnvironment& environment) {
    return environment.installDir + "/Firmware/";
}

// The casts to unsigned char keep a negative char out of isalpha and toupper, where it would be
// undefined behaviour. 'b' with 2 becomes 'B' and passes; 'a' with 3 is refused as "A.3".
bool TVQDeviceCheck::CheckFirmwareRevision(char letter, int number) {
    if (std::isalpha(static_cast<unsigned char>(letter)) == 0) {
        MessageBox(kFirmwareRevisionInvalid);
        return false;
    }
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper >= 'B') return true;
    const std::string revision = TVQOperationReport::Format("%c.%d", upper, number);
    MessageBox(TVQOperationReport::Format(kOldFirmware, revision.c_str(),
                                          FirmwareFolder(report_.Environment()).c_str()));
    return false;
}

bool TVQDeviceCheck::CheckPanel(TVQLinkSteps& link, unsigned errorId,
                                std::unique_ptr<TVQStatusIdResp>* status) {
    TVQStatusIdCmd command;
    std::unique_ptr<TVQStatusIdResp> panelStatus = link.Exchange<TVQStatusIdResp>(command);
    // Exchange has already reported the failure, so nothing more is said here.
    if (!panelStatus) return false;
    if (report_.IsCancelled()) return false;
    // A project without a panel on the port is never the panel connected.
    const TVQPanel* panel = report_.CurrentPanel();
    if (panel == nullptr || panel->Model() != panelStatus->ModelCode()) {
        report_.ReportError(errorId);
        return false;
    }
    if (!CheckFirmwareRevision(panelStatus->RevisionLetter(), panelStatus->RevisionNumber())) return false;
    // Handed over only after the model and the revision have passed; on false the caller's pointer
    // is unchanged.
    if (status != nullptr) *status = std::move(panelStatus);
    return true;
}

bool TVQDeviceCheck::CheckMultiplexer(TVQLinkSteps& link, std::unique_ptr<TVQMuxStatusIdResp>* status) {
    TVQStatusIdCmd command;
    std::unique_ptr<TVQMuxStatusIdResp> muxStatus = link.Exchange<TVQMuxStatusIdResp>(command);
    if (!muxStatus) return false;
    if (report_.IsCancelled()) return false;
    if (muxStatus->ModelCode() != TVQPanelModel::kMultiplexer) {
        report_.ReportError(S::kWrongPanel);
        return false;
    }
    if (status != nullptr) *status = std::move(muxStatus);
    return true;
}

// info is written only when the check succeeds.
bool TVQDeviceCheck::ReadInformation(TVQLinkSteps& link, TVQPanelInfo& info) {
    TVQPlcLookup* catalogue = report_.Environment().catalogue;
    if (report_.Project().IsMultiPanel()) {
        std::unique_ptr<TVQMuxStatusIdResp> status;
        if (!CheckMultiplexer(link, &status)) return false;
        info = TVQPanelInfo::FromMultiplexer(*status, catalogue);
        return true;
    }
    std::unique_ptr<TVQStatusIdResp> status;
    if (!CheckPanel(link, S::kWrongPanel, &status)) return false;
    info = TVQPanelInfo::FromPanel(*status, catalogue, false);
    return true;
}

}  // namespace vq
