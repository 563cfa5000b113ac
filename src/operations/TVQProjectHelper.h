// One panel operation: identify, write, read, clear, upgrade firmware, and the same
// through a multiplexer. It works on the context's project, talks to the device through
// a link, and reports progress and every failure, once, through the context.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "TVQPanelInfo.h"
#include "TVQProgressAccount.h"
#include "model/TVQTag.h"

namespace vq {

class TVQMuxStatusIdResp;
class TVQOperationContext;
class TVQPanel;
class TVQPlcAttributes;
class TVQProject;
class TVQStatusIdResp;
class TVQXCmd;
class TVQXComm;
class TVQXResp;

class TVQProjectHelper {
public:
    // Progress steps (the progress window acts on them).
    enum Step : int {
        kStepClearStart = 1,
        kStepClearDone = 2,
        kStepSysAttrStart = 3,
        kStepSysAttrDone = 4,
        kStepPlcAttrStart = 5,
        kStepPlcAttrDone = 6,
        kStepTagsStart = 7,
        kStepTagsDone = 8,
        kStepDriverStart = 9,
        kStepDriverDone = 10,
        kStepMessagesStart = 11,
        kStepMessagesDone = 12,
        kStepReadSysAttrStart = 13,
        kStepReadMessagesStart = 14,
        kStepReadPlcAttrStart = 15,
        kStepReadPlcAttrDone = 16,
        kStepMessageSlot = 17,
        kStepDeviceDone = 18,
        kStepWriteFinished = 19,
        kStepReadFinished = 20,
        kStepReadTagsStart = 21,
    };

    // Bytes the progress counts for one message record and the system attributes.
    static constexpr int kMessageBytes = 41;
    static constexpr int kSystemMessageCount = 7;
    static constexpr int kSystemAttributeBytes = 27;
    // Tags a panel's table and the multiplexer's own table may hold when read.
    static constexpr std::size_t kMaxPanelTags = 300;
    static constexpr std::size_t kMaxMuxTags = 1500;
    // Status requests while a restarting panel comes back, and the read time-out for them.
    static constexpr int kRestartPolls = 500;
    static constexpr unsigned kRestartPollTimeoutMs = 100;

    static constexpr const char* kErrorPrefix = "ERROR On ";
    static constexpr const char* kFirmwareRevisionInvalid = "Not a valid firmware revision number";
    // %s: the revision, then the firmware folder.
    static constexpr const char* kOldFirmware =
        "The panel has an older version of the firmware (%s) which is not compatible \nwith this program "
        "loader.  Some of the latest panel features may not be \navailable in this firmware. The latest "
        "firmware is available in directory:\n%s  \nPlease use Panel->Upgrade Firmware option to upload new "
        "firmware to the panel.";
    static constexpr const char* kFileNotOpened = "File Could not be opened";
    // Refusals of input the device could not take.
    static constexpr const char* kShortMuxFirmware =
        "The firmware file holds fewer than 50 bytes and cannot be sent to the multiplexer.";
    static constexpr const char* kEmptyFirmware = "The firmware file holds no data.";
    static constexpr const char* kAttributesUnsendable =
        "The PLC attributes of the project cannot be sent: they are damaged or longer than 247 bytes.";
    // %s: the address text.
    static constexpr const char* kUncheckedAddress =
        "The PLC address %s has not been accepted by the PLC driver; the tag table cannot be written.";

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

    int CurrentPort() const { return currentPort_; }
    const TVQTagList& PanelTags() const { return panelTags_; }
    const TVQTagList& MultiplexerTags() const { return muxTags_; }
    const TVQProgressAccount& Progress() const { return progress_; }

private:
    enum class ImageFormat { kIntelHex, kSRecords };

    TVQProject& Project() const;
    TVQPanel* CurrentPanel() const;
    std::unique_ptr<TVQXComm> OpenLink();
    void Note(const std::string& text) const;
    void UpdatePercent();
    void SetMessage(const std::string& text);
    void Sleep(int ms) const;
    void Succeed(int step);

    bool CheckFirmwareRevision(char letter, int number);
    bool LoadDriverImage(const std::string& kind, std::vector<std::uint8_t>& image);
    bool LoadImageFile(const std::string& path, ImageFormat format, std::uint32_t loadAddress,
                       std::vector<std::uint8_t>& image, bool driverFile);
    bool CheckAttributesSendable(bool multiplexer);
    bool CheckTagsEncoded(const TVQTagList& tags);
    std::int64_t TagTableSize(std::int64_t count) const;
    std::int64_t AttributeTotal() const;
    bool SetPlcFromIds(std::uint8_t manufacturer, std::uint8_t model);
    bool ReadTagEntries(std::span<const std::uint8_t> table, bool positionForm, TVQTagList& into);
    // The address texts of tags read back, by the PLC's module, once it knows the PLC's
    // attributes.
    bool RebuildTagTexts(TVQTagList& tags);
    void LearnPlcSettings();
    bool FailRebuild();
    bool ReadMultiplexerPorts(TVQXComm& link);
    bool PollRestartedPanel(TVQXComm& link);
    bool SendPanelFirmware(TVQXComm& link, const std::vector<std::uint8_t>& image);
    bool SendMuxFirmware(TVQXComm& link, const std::vector<std::uint8_t>& image);
    void VerifyWait();
    void SortMultiplexerTags();

    TVQOperationContext& context_;
    int currentPort_ = 0;
    TVQTagList panelTags_;
    TVQTagList muxTags_;
    TVQProgressAccount progress_;
};

}  // namespace vq
