// One panel operation: identify, write, read, clear, upgrade firmware, and the same
// through a multiplexer. It works on the context's project, talks to the device through
// a link, and reports progress and every failure, once, through the context.
//
// The front of the operation's parts, each of which holds one piece of the work:
//   TVQOperationReport       what the window is told; the port and the progress account
//   TVQLinkSteps             checked exchanges, block transfers, port switch, clear memory
//   TVQDeviceCheck           the device is the configured one; panel information
//   TVQImageLoader           firmware files and driver images
//   TVQPanelWrite            writing one panel, and a single-panel project
//   TVQPanelRead             reading a project back, and one panel
//   TVQMultiplexerSequences  the multi-panel system through the multiplexer
//   TVQMultiplexerTagTable   the multiplexer's tag table (pure)
//   TVQFirmwareUpgrade       panel and multiplexer firmware
// Run on a worker thread, the parts hand every driver module call to the window thread
// (TVQOperationContext::RunOnWindowThread) and their boxes reach it through the worker's
// own host.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "TVQDeviceCheck.h"
#include "TVQFirmwareUpgrade.h"
#include "TVQImageLoader.h"
#include "TVQLinkSteps.h"
#include "TVQMultiplexerSequences.h"
#include "TVQOperationReport.h"
#include "TVQOperationSteps.h"
#include "TVQOperationTags.h"
#include "TVQPanelInfo.h"
#include "TVQPanelRead.h"
#include "TVQPanelWrite.h"
#include "TVQProgressAccount.h"
#include "model/TVQTag.h"

namespace vq {

class TVQMuxStatusIdResp;
class TVQOperationContext;
class TVQPlcAttributes;
class TVQStatusIdResp;
class TVQXCmd;
class TVQXComm;
class TVQXResp;

class TVQProjectHelper : public TVQOperationSteps {
public:
    static constexpr int kMessageBytes = TVQPanelWrite::kMessageBytes;
    static constexpr int kSystemMessageCount = TVQPanelWrite::kSystemMessageCount;
    static constexpr int kSystemAttributeBytes = TVQPanelWrite::kSystemAttributeBytes;
    static constexpr std::size_t kMaxPanelTags = TVQPanelRead::kMaxPanelTags;
    static constexpr std::size_t kMaxMuxTags = TVQPanelRead::kMaxMuxTags;
    static constexpr int kRestartPolls = TVQFirmwareUpgrade::kRestartPolls;
    static constexpr unsigned kRestartPollTimeoutMs = TVQFirmwareUpgrade::kRestartPollTimeoutMs;

    static constexpr const char* kErrorPrefix = TVQOperationReport::kErrorPrefix;
    static constexpr const char* kFirmwareRevisionInvalid = TVQDeviceCheck::kFirmwareRevisionInvalid;
    static constexpr const char* kOldFirmware = TVQDeviceCheck::kOldFirmware;
    static constexpr const char* kFileNotOpened = TVQImageLoader::kFileNotOpened;
    static constexpr const char* kShortMuxFirmware = TVQFirmwareUpgrade::kShortMuxFirmware;
    static constexpr const char* kEmptyFirmware = TVQFirmwareUpgrade::kEmptyFirmware;
    static constexpr const char* kNoSRecords = TVQFirmwareUpgrade::kNoSRecords;
    static constexpr const char* kAttributesUnsendable = TVQPanelWrite::kAttributesUnsendable;
    static constexpr const char* kUncheckedAddress = TVQPanelWrite::kUncheckedAddress;

    explicit TVQProjectHelper(TVQOperationContext& context);
    TVQProjectHelper(const TVQProjectHelper&) = delete;
    TVQProjectHelper& operator=(const TVQProjectHelper&) = delete;

    // ---- reporting
    void ShowStatus(unsigned stringId);
    void PostStep(int step);
    void PostTitle(int model, int port);
    // "ERROR On " and the port part, then the text.
    void ReportError(const std::string& text);
    void ReportError(unsigned stringId);
    void ReportText(const std::string& text);
    void ReportReplyFailure(const TVQXResp* reply);
    bool IsAcknowledged(const TVQXResp* reply);
    bool IsCancelled() const;
    // "COM Port. " for port 0, "Port k. " for 1-5, nothing otherwise.
    static std::string PortPart(int port);

    // ---- device checks and memory
    bool CheckPanel(TVQXComm& link, unsigned errorId, std::unique_ptr<TVQStatusIdResp>* status = nullptr);
    bool CheckMultiplexer(TVQXComm& link, std::unique_ptr<TVQMuxStatusIdResp>* status = nullptr);
    bool ClearMemory(TVQXComm& link);
    void CancelCleanup(TVQXComm& link);
    // When the user has cancelled: clears the panel again and says so.
    bool CancelledAndCleanedUp(TVQXComm& link);
    // The firmware folder named by the older-firmware message.
    std::string FirmwareFolder() const;

    // ---- panel information (short operations on the window's thread)
    // The connected panel (C001 check) or, in a multi-panel system, the multiplexer.
    bool ReadInformation(TVQXComm& link, TVQPanelInfo& info);
    // The panel on the port table's current port, reached through the multiplexer.
    bool ReadPortInformation(TVQXComm& link, TVQPanelInfo& info);

    // ---- write
    void WriteProject();
    bool WritePanel(TVQXComm& link);
    bool WriteMessages(TVQXComm& link);
    bool WriteBlankMessages(TVQXComm& link, std::size_t i);
    bool WriteSystemMessages(TVQXComm& link);
    bool WriteTagTable(TVQXComm& link, const TVQTagList& tags, bool positionForm);
    bool WriteSystemAttributes(TVQXComm& link);
    bool LoadDriver(TVQXComm& link, std::span<const std::uint8_t> image);
    bool WritePlcAttributes(TVQXComm& link);

    // ---- read
    void ReadProject();
    bool ReadPanel(TVQXComm& link);
    bool ReadSystemAttributes(TVQXComm& link);
    bool ReadMessages(TVQXComm& link);
    bool ReadTagTable(TVQXComm& link, TVQPlcAttributes& attributes, bool muxTable);
    bool ReadPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes);
    // The project's PLC from the driver ids a device reports; P007 when none serves them.
    bool SetPlcFromStatus(const TVQStatusIdResp& status);
    bool SetPlcFromStatus(const TVQMuxStatusIdResp& status);

    // ---- firmware
    void UpgradePanelFirmware(const std::string& path);
    void UpgradeMultiplexerFirmware(const std::string& path);
    bool RestartPanel(TVQXComm& link);
    bool ExecBoot(TVQXComm& link);
    bool ExecExec(TVQXComm& link);
    // False without a report once the operation is cancelled.
    bool SendBlock(TVQXComm& link, TVQXCmd& command);

    // ---- multiplexer
    bool SwitchPort(TVQXComm& link, int port);
    bool TestPanels(TVQXComm& link);
    void BuildMultiplexerTagTable();
    bool WriteMultiPanelSystem(TVQXComm& link);
    bool WriteMultiplexer(TVQXComm& link);
    bool WriteMuxPlcAttributes(TVQXComm& link);
    bool ReadMultiplexer(TVQXComm& link);
    bool ReadMuxPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes);
    bool ClearMultiplexerSystem(TVQXComm& link);

    int CurrentPort() const { return report_.CurrentPort(); }
    const TVQTagList& PanelTags() const { return tags_.panel; }
    const TVQTagList& MultiplexerTags() const { return tags_.mux; }
    const TVQProgressAccount& Progress() const { return report_.Progress(); }

private:
    TVQLinkSteps On(TVQXComm& link) { return TVQLinkSteps(report_, link); }
    TVQDeviceCheck Check() { return TVQDeviceCheck(report_); }
    TVQPanelWrite Write() { return TVQPanelWrite(report_, tags_); }
    TVQPanelRead Read() { return TVQPanelRead(report_, tags_); }
    TVQFirmwareUpgrade Firmware() { return TVQFirmwareUpgrade(report_); }
    TVQMultiplexerSequences Multiplexer() { return TVQMultiplexerSequences(report_, tags_); }

    TVQOperationReport report_;
    TVQOperationTags tags_;
};

}  // namespace vq
