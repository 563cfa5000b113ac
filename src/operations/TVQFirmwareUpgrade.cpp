#include "TVQFirmwareUpgrade.h"

#include "TVQImageLoader.h"
#include "TVQLinkSteps.h"
#include "TVQOperationContext.h"
#include "TVQOperationReport.h"
#include "TVQOperationStrings.h"
#include "link/TVQBlockCmd.h"
#include "link/TVQExec.h"
#include "link/TVQExecBootCmd.h"
#include "link/TVQExecExecCmd.h"
#include "link/TVQLoadExecCmd.h"
#include "link/TVQMuxExec.h"
#include "link/TVQRestartCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQXComm.h"
#include "model/TVQProject.h"

namespace vq {

namespace {

using S = TVQOperationStrings;
using Block = TVQBlockSend::Block;

constexpr const char* kFirmwareMessage = "DownLoading the firmware...";
// Waits: for the panel to restart into its loader, after the last block, and for each of
// the three dots while it verifies the image.
constexpr int kRestartWaitMs = 500;
constexpr int kAfterImageWaitMs = 2000;
constexpr int kVerifyDotWaitMs = 1000;
constexpr int kVerifyDots = 3;
// What pads an odd image to whole 16-bit words.
constexpr std::uint8_t kWordPad = 0xFF;

// The image as TVQLoadExecCmd blocks, checked for a cancel before each; every data block
// posts the share of the image sent.
TVQBlockSend FirmwareBlocks(TVQOperationReport& report, const std::vector<std::uint8_t>& image) {
    TVQBlockSend send =
        TVQBlockSend::Whole(TVQLoadExecCmd::kOpcode, image, TVQBlockSend::CancelCheck::kEveryBlockQuietly);
    send.after = [&report, size = image.size()](const Block& block) {
        if (block.phase != TVQBlockCmd::kPhaseData) return;
        report.SetPercent(static_cast<int>(block.to * 100 / size));
        report.PostMessage(kFirmwareMessage);
    };
    return send;
}

}  // namespace

bool TVQFirmwareUpgrade::RestartPanel(TVQLinkSteps& link) {
    TVQRestartCmd command;
    return link.Acknowledged(command);
}

bool TVQFirmwareUpgrade::ExecBoot(TVQLinkSteps& link) {
    TVQExecBootCmd command;
    return link.Acknowledged(command);
}

bool TVQFirmwareUpgrade::ExecExec(TVQLinkSteps& link) {
    TVQExecExecCmd command;
    return link.Acknowledged(command);
}

bool TVQFirmwareUpgrade::SendBlock(TVQLinkSteps& link, TVQXCmd& command) {
    if (report_.IsCancelled()) return false;
    return link.Acknowledged(command);
}

bool TVQFirmwareUpgrade::PollRestartedPanel(TVQLinkSteps& link) {
    std::unique_ptr<TVQXResp> reply;
    for (int poll = 0; poll < kRestartPolls; ++poll) {
        // A user who gives up waiting for the panel ends the poll too.
        if (report_.IsCancelled()) return false;
        TVQStatusIdCmd command;
        if (link.Ask<TVQStatusIdResp>(command, &reply)) return true;
    }
    report_.ReportReplyFailure(reply.get());
    link.Link().Configure();
    return false;
}

bool TVQFirmwareUpgrade::SendPanelFirmware(TVQLinkSteps& link, const std::vector<std::uint8_t>& image) {
    return link.SendBlocks(FirmwareBlocks(report_, image));
}

void TVQFirmwareUpgrade::VerifyWait() {
    std::string message = "Verifying the downloaded firmware ";
    for (int i = 0; i < kVerifyDots; ++i) {
        message += ".";
        report_.PostMessage(message);
        report_.Sleep(kVerifyDotWaitMs);
    }
}

void TVQFirmwareUpgrade::UpgradePanelFirmware(const std::string& path) {
    std::vector<std::uint8_t> image;
    if (!TVQImageLoader(report_).LoadFirmware(path, TVQImageLoader::Format::kIntelHex,
                                              TVQExec::kPanelFirmwareAddress, image))
        return;
    // An empty image would erase the firmware and leave the panel in its loader.
    if (image.empty()) {
        report_.ReportText(kEmptyFirmware);
        return;
    }
    std::unique_ptr<TVQXComm> comm = TVQLinkSteps::Open(report_);
    if (!comm) return;
    TVQLinkSteps link(report_, *comm);
    comm->Configure();
    const bool multiPanel = report_.Project().IsMultiPanel();
    if (multiPanel && (!link.SwitchPort(0) || !link.SwitchPort(report_.Project().PortTable().CurrentPort())))
        return;
    report_.ShowStatus(S::kInitializingFirmware);
    if (!RestartPanel(link)) return;
    report_.Sleep(kRestartWaitMs);
    comm->SetReadTimeout(kRestartPollTimeoutMs);
    if (!PollRestartedPanel(link)) return;
    comm->Configure();
    report_.PostMessage(kFirmwareMessage);
    if (!SendPanelFirmware(link, image)) return;
    // The panel holds the new firmware: a cancel can no longer undo it.
    if (!report_.Context().Commit()) return;
    report_.SetPercent(100);
    report_.PostMessage(kFirmwareMessage);
    report_.Sleep(kAfterImageWaitMs);
    VerifyWait();
    report_.PostMessage("Restarting the panel...");
    if (!RestartPanel(link)) return;
    if (multiPanel && !link.SwitchPort(0)) return;
    report_.SetMessage("Downloading Completed Successfully");
    if (report_.Context().SetFinished()) report_.PostProgress();
}

bool TVQFirmwareUpgrade::SendMuxFirmware(TVQLinkSteps& link, const std::vector<std::uint8_t>& image) {
    TVQBlockSend send = FirmwareBlocks(report_, image);
    // The start command already carries the first 50 bytes.
    send.plan = TVQBlockSequence::PlanMuxFirmware(image.size());
    // The last block is announced before it goes.
    send.before = [this](const Block& block) {
        if (block.phase == TVQBlockCmd::kPhaseLast) report_.PostMessage(kFirmwareMessage);
    };
    return link.SendBlocks(send) && !send.plan.empty();
}

void TVQFirmwareUpgrade::UpgradeMultiplexerFirmware(const std::string& path) {
    std::vector<std::uint8_t> image;
    if (!TVQImageLoader(report_).LoadFirmware(path, TVQImageLoader::Format::kSRecords,
                                              TVQMuxExec::kMuxFirmwareAddress, image))
        return;
    // An Intel HEX file, say, reads as S-records without a single data record.
    if (image.empty()) {
        report_.ReportText(kNoSRecords);
        return;
    }
    // The multiplexer programs 16-bit words.
    if (image.size() % 2 != 0) image.push_back(kWordPad);
    if (image.size() < TVQBlockSequence::kBlockSize) {
        report_.ReportText(kShortMuxFirmware);
        return;
    }
    std::unique_ptr<TVQXComm> comm = TVQLinkSteps::Open(report_);
    if (!comm) return;
    TVQLinkSteps link(report_, *comm);
    comm->ChangeBaudRate(TVQXComm::kMultiplexerBaudRate);
    report_.ShowStatus(S::kInitializingFirmware);
    comm->Configure();
    report_.PostMessage("Sending Execute Boot command ");
    if (!ExecBoot(link)) return;
    report_.PostMessage(kFirmwareMessage);
    if (!SendMuxFirmware(link, image)) return;
    // The multiplexer holds the new firmware: a cancel can no longer undo it.
    if (!report_.Context().Commit()) return;
    report_.PostMessage("Completed Downloading Firmware");
    report_.SetPercent(100);
    report_.PostMessage("Sending Execute Exec Command");
    if (!ExecExec(link)) return;
    report_.SetMessage("Download Completed Successfully");
    if (report_.Context().SetFinished()) report_.PostProgress();
}

}  // namespace vq
