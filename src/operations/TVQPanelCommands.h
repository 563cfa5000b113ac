// The panel commands of the project view: write, read, verify, clear memory, panel and
// port information, information without a project, and the two firmware upgrades. Each
// sets the link speed, keeps its transfer log, asks its questions, and runs its
// operation in the progress window (long operations) or here, behind a wait cursor,
// showing an error at once in a message box (short ones).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TVQOperationEnvironment.h"
#include "TVQOperationObserver.h"
#include "TVQPanelInfo.h"
#include "TVQTransfer.h"

namespace vq {

class TVQPanelCommandWindows;
class TVQPlcLookup;
class TVQProjectHelper;
class TVQProject;
class TVQSettings;
class TVQXComm;
class TVQXResp;

class TVQPanelCommands : private TVQOperationObserver {
public:
    enum class VerifyResult { kSame, kDifferent, kFailed };

    // The windows must outlive the commands.
    TVQPanelCommands(TVQOperationEnvironment environment, TVQPanelCommandWindows& windows);

    // The port of a link while no port was ever chosen.
    static constexpr const char* kDefaultPort = "COM1";
    // What the status bar says after a write cancelled in the progress window: the
    // device whose memory the cancel cleared, if any (%d: the multiplexer port).
    static constexpr const char* kWriteCancelled = "The write was cancelled.";
    static constexpr const char* kWriteCancelledPanelCleared =
        "The write was cancelled and the panel cleared.";
    static constexpr const char* kWriteCancelledPortCleared =
        "The write was cancelled and the panel on Port %d cleared.";
    static constexpr const char* kWriteCancelledMultiplexerCleared =
        "The write was cancelled and the multiplexer cleared.";

    // The remembered port is the user's "Port" setting, read when each operation starts, so
    // that every operation uses the port checked at that moment (the Port menu writes it
    // too). The progress window offers it first and stores the port chosen there.
    void RememberPortIn(TVQSettings& settings) { settings_ = &settings; }
    // A fixed port instead, kept nowhere (the command line's).
    void SetPortName(std::string name);
    // The port the next operation uses.
    std::string PortName() const;
    // The version the transfer logs name.
    void SetVersionText(std::string text) { versionText_ = std::move(text); }
    // Where the write and read logs go (default "Write.txt" and "Read.txt").
    void SetLogPaths(std::string writeLog, std::string readLog);
    // What the panel cannot hold of a project, one line each; empty when it can be written.
    using Preflight = std::function<std::vector<std::string>(const TVQProject&)>;
    // The check every write runs before a port opens.
    void SetPreflight(Preflight check) { preflight_ = std::move(check); }

    // 38400 baud for a multi-panel system, 9600 otherwise.
    static void SetLinkSpeed(const TVQProject& project);
    static std::uint32_t LinkSpeed(const TVQProject& project);

    // The steps of the commands, for a caller that runs them on several ports at once.
    // Whether the project can be written: it has a panel, a lone panel is fully set up
    // (else the incomplete data window, and false), and the pre-flight check finds nothing
    // (else the window of a refused write with its findings, and false).
    bool ReadyToWrite(TVQProject& project);
    // The clear memory question; true when it was answered Yes for a project with a panel.
    static bool ConfirmClear(const TVQProject& project);
    // Says whether the panel holds the project, as read back; true when it does.
    static bool CompareReadBack(const TVQProject& project, const TVQProject& read);
    // A link on the port for the project (may be null); its failure shown, null then.
    static std::unique_ptr<TVQXComm> OpenLink(const TVQOperationEnvironment& environment,
                                              const std::string& portName, const TVQProject* project);
    // The status of whatever device answers: a panel at the link's speed, else a
    // multiplexer at its own, on its port 0. Null, the failure shown, when neither did.
    static std::unique_ptr<TVQXResp> ReadDeviceStatus(TVQXComm& link);
    // The information window's fields for such a status.
    static TVQPanelInfo DeviceInformation(const TVQXResp& status, TVQPlcLookup* catalogue);

    // True when the project has been written.
    bool Write(TVQProject& project);
    // The status text of a write cancelled after Start, for the device cleared then (-1:
    // none, 0: the device on the line, 1-5: a multiplexer port).
    static std::string CancelledWriteText(const TVQProject& project, int clearedPort);
    // The project read, when it is to replace the document's (it differs from it and holds
    // a panel); null otherwise.
    std::shared_ptr<TVQProject> Read(const TVQProject& document);
    // Says whether the device holds the project; readBack gets the project read, from
    // which a caller can list what differs.
    VerifyResult Verify(const TVQProject& project, std::shared_ptr<TVQProject>* readBack = nullptr);
    bool Clear(const TVQProject& project);
    bool Information(const TVQProject& project);
    // The panel on the project's current port, through the multiplexer.
    bool PortInformation(const TVQProject& project);
    bool UpgradeFirmware(TVQProject& project);
    bool UpgradeMuxFirmware(TVQProject& project);
    // Finds out by itself whether a panel or a multiplexer is connected.
    bool InformationWithoutProject();

private:
    // The view shows an error of a short operation with the stop icon.
    void OnProgress(const TVQNotification&) override {}
    void OnError(const TVQNotification& notification) override;
    void OnTitle(const TVQNotification&) override {}

    void Prepare(TVQTransfer& transfer);
    bool RunTransfer(TVQTransfer& transfer);
    std::unique_ptr<TVQXComm> OpenLink(const TVQProject* project);
    // Panel or port information: read on a link of its own, shown when it was read.
    using InformationReader = bool (TVQProjectHelper::*)(TVQXComm&, TVQPanelInfo&);
    bool ShowInformation(const TVQProject& project, InformationReader read);
    static void ShowLinkFailure(const TVQXResp* reply);

    TVQOperationEnvironment environment_;
    TVQPanelCommandWindows& windows_;
    TVQSettings* settings_ = nullptr;
    std::string portName_ = kDefaultPort;
    std::string versionText_;
    std::string writeLog_;
    std::string readLog_;
    Preflight preflight_;
};

}  // namespace vq
