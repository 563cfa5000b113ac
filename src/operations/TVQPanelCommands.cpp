#include "TVQPanelCommands.h"

#include <chrono>
#include <cstdio>

#include "TVQOperationStrings.h"
#include "TVQPanelCommandWindows.h"
#include "TVQPanelInfo.h"
#include "TVQProjectHelper.h"
#include "TVQTransferLog.h"
#include "link/TVQErrorResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQSwitchPrtCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQProject.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

using S = TVQOperationStrings;

}  // namespace

TVQPanelCommands::TVQPanelCommands(TVQOperationEnvironment environment, TVQPanelCommandWindows& windows)
    : environment_(std::move(environment)),
      windows_(windows),
      writeLog_(TVQTransferLog::kWriteLog),
      readLog_(TVQTransferLog::kReadLog) {}

void TVQPanelCommands::SetLogPaths(std::string writeLog, std::string readLog) {
    writeLog_ = std::move(writeLog);
    readLog_ = std::move(readLog);
}

void TVQPanelCommands::SetLinkSpeed(const TVQProject& project) {
    TVQXComm::SetCommBaudRate(LinkSpeed(project));
}

// A multi-panel project is reached through a multiplexer, which talks at a speed of its own.
std::uint32_t TVQPanelCommands::LinkSpeed(const TVQProject& project) {
    return project.IsMultiPanel() ? TVQXComm::kMultiplexerBaudRate : TVQXComm::kPanelBaudRate;
}

// Receives the errors of the short operations, when the command calls Dispatch on its context.
void TVQPanelCommands::OnError(const TVQNotification& notification) {
    MessageBox(notification.message, "", MB_ICONSTOP);
}

void TVQPanelCommands::SetPortName(std::string name) {
    settings_ = nullptr;
    portName_ = std::move(name);
}

std::string TVQPanelCommands::PortName() const {
    if (settings_ == nullptr) return portName_;
    const std::string port = settings_->Port();
    return port.empty() ? kDefaultPort : port;
}

void TVQPanelCommands::Prepare(TVQTransfer& transfer) {
    transfer.Context().SetEnvironment(environment_);
    // The window offers the remembered port first; the one chosen there is remembered.
    transfer.Context().SetPortName(PortName());
    if (settings_ != nullptr) {
        TVQSettings* settings = settings_;
        transfer.SetPortKeeper([settings](const std::string& chosen) { return settings->SetPort(chosen); });
    }
}

// The window returns nothing, so the finished flag decides: a transfer that was cancelled early,
// failed or was never started gives false.
bool TVQPanelCommands::RunTransfer(TVQTransfer& transfer) {
    Prepare(transfer);
    windows_.RunTransfer(transfer);
    return transfer.Context().IsFinished();
}

std::unique_ptr<TVQXComm> TVQPanelCommands::OpenLink(const TVQProject* project) {
    return OpenLink(environment_, PortName(), project);
}

// Null means the user has already seen why, so callers just give up. A missing link has no error
// text of its own and gets the general one.
std::unique_ptr<TVQXComm> TVQPanelCommands::OpenLink(const TVQOperationEnvironment& environment,
                                                     const std::string& portName, const TVQProject* project) {
    std::unique_ptr<TVQXComm> link = environment.OpenLink(portName, project);
    if (!link || !link->IsOpen()) {
        MessageBox(link ? link->ErrorText() : std::string(TVQXComm::kOpenErrorText));
        return nullptr;
    }
    return link;
}

bool TVQPanelCommands::Write(TVQProject& project) {
    SetLinkSpeed(project);
    TVQTransferLog log(writeLog_, true, versionText_);
    if (!ReadyToWrite(project)) return false;
    TVQTransfer transfer(project, TVQOperationContext::kWrite);
    if (RunTransfer(transfer)) return true;
    if (transfer.WasStarted() && transfer.Context().IsCancelled()) {
        // The window may go before the worker has cleaned up; the status waits for it and
        // then says what the cancel left on the panel, as no box does.
        while (transfer.Pump(std::chrono::milliseconds(50))) {
        }
        windows_.ShowStatus(CancelledWriteText(project, transfer.Context().ClearedAfterCancel()));
    }
    return false;
}

std::string TVQPanelCommands::CancelledWriteText(const TVQProject& project, int clearedPort) {
    if (clearedPort < 0) return kWriteCancelled;
    if (!project.IsMultiPanel()) return kWriteCancelledPanelCleared;
    if (clearedPort == 0) return kWriteCancelledMultiplexerCleared;
    char text[96];
    std::snprintf(text, sizeof text, kWriteCancelledPortCleared, clearedPort);
    return text;
}

bool TVQPanelCommands::ReadyToWrite(TVQProject& project) {
    TVQPortTable& ports = project.PortTable();
    const int previousPort = ports.CurrentPort();
    const TVQPanel* checked = nullptr;
    if (project.IsMultiPanel()) {
        if (ports.Count() == 0) {
            windows_.ShowIncompleteData("");
            return false;
        }
        if (ports.Count() == 1) {
            for (int port = 1; port <= TVQPortTable::kPortCount; ++port) {
                if (ports.HasPanel(port)) ports.SetCurrentPort(port);
            }
            checked = project.CurrentPanel();
        }
    } else {
        checked = project.FindPanel(1);
        if (checked == nullptr) {
            windows_.ShowIncompleteData("");
            return false;
        }
    }
    if (checked != nullptr) {
        const std::string items = checked->NotConfiguredItems();
        if (!items.empty()) {
            windows_.ShowIncompleteData(items);
            ports.SetCurrentPort(previousPort);
            return false;
        }
    }
    const std::vector<std::string> findings = preflight_ ? preflight_(project) : std::vector<std::string>();
    if (!findings.empty()) {
        windows_.ShowRefusedWrite(findings);
        ports.SetCurrentPort(previousPort);
        return false;
    }
    return true;
}

// Reads into a new project and leaves the document untouched; the caller replaces it with the
// result. Null covers a declined question, an unfinished transfer, a project without panels and
// one equal to the document, so null does not by itself mean failure.
std::shared_ptr<TVQProject> TVQPanelCommands::Read(const TVQProject& document) {
    SetLinkSpeed(document);
    TVQTransferLog log(readLog_, true, versionText_);
    auto project = std::make_shared<TVQProject>();
    // The new project starts with one panel for the read to work on.
    project->AddPanel(TVQPanelModel::kVQM1);
    if (MessageBox(S::Text(S::kOverwriteQuestion), "", MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return nullptr;
    TVQTransfer transfer(*project, TVQOperationContext::kRead);
    if (!RunTransfer(transfer) || project->Panels().empty() || *project == document) return nullptr;
    project->PortTable().SetCurrentPort(1);
    project->SetModified(1);
    return project;
}

// Reads the panel's project back and compares it. For a multi-panel project the panels are tested
// first, so a long read is not begun when one of them does not pass. readBack is filled only after
// a finished read, whether or not the projects match.
TVQPanelCommands::VerifyResult TVQPanelCommands::Verify(const TVQProject& project,
                                                        std::shared_ptr<TVQProject>* readBack) {
    SetLinkSpeed(project);
    if (project.IsMultiPanel()) {
        // The context needs a project it may change, while the caller's is constant, so the test
        // works on a copy. This block ends before the transfer, so its link, helper and context
        // are gone by then.
        TVQProject copy(project);
        if (copy.Panels().empty()) return VerifyResult::kFailed;
        const WaitCursor wait;
        std::unique_ptr<TVQXComm> link = OpenLink(&copy);
        if (!link) return VerifyResult::kFailed;
        TVQOperationContext context(copy, TVQOperationContext::kRead);
        context.SetEnvironment(environment_);
        context.SetObserver(this);
        TVQProjectHelper helper(context);
        const bool present = helper.TestPanels(*link);
        // The helper ran on this thread and its notifications are still queued; without this call
        // the user would not see why the test failed.
        context.Dispatch();
        if (!present) return VerifyResult::kFailed;
    }
    TVQTransferLog log(readLog_, true, versionText_);
    auto read = std::make_shared<TVQProject>();
    read->AddPanel(TVQPanelModel::kVQM1);
    TVQTransfer transfer(*read, TVQOperationContext::kRead);
    if (!RunTransfer(transfer)) return VerifyResult::kFailed;
    // Compared before the move below, which empties read.
    const bool same = CompareReadBack(project, *read);
    if (readBack != nullptr) *readBack = std::move(read);
    return same ? VerifyResult::kSame : VerifyResult::kDifferent;
}

bool TVQPanelCommands::CompareReadBack(const TVQProject& project, const TVQProject& read) {
    const bool same = project == read;
    MessageBox(S::Text(same ? S::kSame : S::kDifferent));
    return same;
}

// The question is asked even for a project without panels; agreeing then still gives false, and
// nothing is cleared.
bool TVQPanelCommands::ConfirmClear(const TVQProject& project) {
    const unsigned question = project.IsMultiPanel() ? S::kClearPanelsQuestion : S::kClearPanelQuestion;
    if (MessageBox(S::Text(question), "", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    return !project.Panels().empty();
}

bool TVQPanelCommands::Clear(const TVQProject& project) {
    SetLinkSpeed(project);
    if (!ConfirmClear(project)) return false;
    TVQProject copy(project);
    const WaitCursor wait;
    std::unique_ptr<TVQXComm> link = OpenLink(&copy);
    if (!link) return false;
    TVQOperationContext context(copy, TVQOperationContext::kWrite);
    context.SetEnvironment(environment_);
    context.SetObserver(this);
    // Errors name "COM Port." unless the helper sets another port.
    context.SetPort(0);
    TVQProjectHelper helper(context);
    const bool cleared =
        copy.IsMultiPanel() ? helper.ClearMultiplexerSystem(*link) : helper.ClearMemory(*link);
    // Any error is shown before the success box, and before the context goes out of scope.
    context.Dispatch();
    if (cleared) MessageBox(S::Text(S::kMemoryCleared));
    return cleared;
}

bool TVQPanelCommands::Information(const TVQProject& project) {
    return ShowInformation(project, &TVQProjectHelper::ReadInformation);
}

bool TVQPanelCommands::PortInformation(const TVQProject& project) {
    // The reader works on the current port, so an unoccupied one is refused before a link is
    // opened.
    if (!project.PortTable().HasPanel(project.PortTable().CurrentPort())) return false;
    return ShowInformation(project, &TVQProjectHelper::ReadPortInformation);
}

// Shared by both information commands, which differ only in the helper method passed as read.
bool TVQPanelCommands::ShowInformation(const TVQProject& project, InformationReader read) {
    SetLinkSpeed(project);
    TVQProject copy(project);
    TVQPanelInfo info;
    bool shown = false;
    {
        const WaitCursor wait;
        std::unique_ptr<TVQXComm> link = OpenLink(&copy);
        if (!link) return false;
        TVQOperationContext context(copy, TVQOperationContext::kRead);
        context.SetEnvironment(environment_);
        context.SetObserver(this);
        TVQProjectHelper helper(context);
        shown = (helper.*read)(*link, info);
        context.Dispatch();
    }
    // The block above has ended, so the wait cursor and the link are released before the window
    // opens and do not last as long as the user reads.
    if (shown) windows_.ShowPanelInformation(info);
    return shown;
}

bool TVQPanelCommands::UpgradeFirmware(TVQProject& project) {
    SetLinkSpeed(project);
    TVQTransferLog log(writeLog_, false, versionText_);
    std::string path;
    if (!windows_.ChooseFirmwareFile(TVQOperationContext::kPanelFirmware, path)) return false;
    TVQTransfer transfer(project, TVQOperationContext::kPanelFirmware, path);
    return RunTransfer(transfer);
}

// The multiplexer itself is addressed, so its speed is set whatever kind of project is open.
bool TVQPanelCommands::UpgradeMuxFirmware(TVQProject& project) {
    TVQXComm::SetCommBaudRate(TVQXComm::kMultiplexerBaudRate);
    TVQTransferLog log(writeLog_, false, versionText_);
    std::string path;
    if (!windows_.ChooseFirmwareFile(TVQOperationContext::kMuxFirmware, path)) return false;
    TVQTransfer transfer(project, TVQOperationContext::kMuxFirmware, path);
    return RunTransfer(transfer);
}

// A null reply, or one that is not an error response, fails the cast and gives "ERROR On COM Port.
// Unknown Error".
void TVQPanelCommands::ShowLinkFailure(const TVQXResp* reply) {
    const auto* error = dynamic_cast<const TVQErrorResp*>(reply);
    MessageBox(std::string(TVQProjectHelper::kErrorPrefix) + TVQProjectHelper::PortPart(0) +
               (error != nullptr ? error->ErrorText() : S::Text(S::kUnknownError)));
}

// Finds out which device is connected by trying. The panel's status is asked for first; a
// different reply, or none, leads to the multiplexer attempt. Null means that attempt failed and
// the user has been told; the failed panel attempt alone is not reported.
std::unique_ptr<TVQXResp> TVQPanelCommands::ReadDeviceStatus(TVQXComm& link) {
    TVQStatusIdCmd status;
    std::unique_ptr<TVQXResp> reply = link.Transact(status);
    if (dynamic_cast<const TVQStatusIdResp*>(reply.get()) != nullptr) return reply;
    // Not a panel: a multiplexer answers only at its own speed, on its own port.
    link.ChangeBaudRate(TVQXComm::kMultiplexerBaudRate);
    // Port 0 is the multiplexer itself, so the repeated status command is meant for it and not for
    // a panel behind it.
    TVQSwitchPrtCmd switchPort(0);
    reply = link.Transact(switchPort);
    if (dynamic_cast<const TVQStdResp*>(reply.get()) == nullptr) {
        ShowLinkFailure(reply.get());
        return nullptr;
    }
    reply = link.Transact(status);
    if (dynamic_cast<const TVQMuxStatusIdResp*>(reply.get()) == nullptr) {
        ShowLinkFailure(reply.get());
        return nullptr;
    }
    return reply;
}

// The status must be one of the two kinds ReadDeviceStatus returns. The second cast is to a
// reference, so another kind would throw std::bad_cast instead of giving null.
TVQPanelInfo TVQPanelCommands::DeviceInformation(const TVQXResp& status, TVQPlcLookup* catalogue) {
    if (const auto* panel = dynamic_cast<const TVQStatusIdResp*>(&status))
        return TVQPanelInfo::FromPanel(*panel, catalogue, false);
    return TVQPanelInfo::FromMultiplexer(dynamic_cast<const TVQMuxStatusIdResp&>(status), catalogue);
}

// With no project to tell the device type, the reply decides it. The information is collected
// inside the block so that the link is closed before the window opens.
bool TVQPanelCommands::InformationWithoutProject() {
    TVQPanelInfo info;
    {
        const WaitCursor wait;
        std::unique_ptr<TVQXComm> link = OpenLink(nullptr);
        if (!link) return false;
        const std::unique_ptr<TVQXResp> status = ReadDeviceStatus(*link);
        if (!status) return false;
        info = DeviceInformation(*status, environment_.catalogue);
    }
    windows_.ShowPanelInformation(info);
    return true;
}

}  // namespace vq
