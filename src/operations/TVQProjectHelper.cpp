#include "TVQProjectHelper.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TVQOperationContext.h"
#include "TVQOperationStrings.h"
#include "link/TVQBlockSequence.h"
#include "link/TVQClrMemCmd.h"
#include "link/TVQErrorResp.h"
#include "link/TVQExec.h"
#include "link/TVQExecBootCmd.h"
#include "link/TVQExecExecCmd.h"
#include "link/TVQLoadExecCmd.h"
#include "link/TVQLoadPlcCmd.h"
#include "link/TVQMsgResp.h"
#include "link/TVQMuxExec.h"
#include "link/TVQMuxPlcAttrResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQPlcAttrData.h"
#include "link/TVQPlcAttrResp.h"
#include "link/TVQReadMsgCmd.h"
#include "link/TVQReadMuxPlcAttrCmd.h"
#include "link/TVQReadPlcAttrCmd.h"
#include "link/TVQReadSysAttrCmd.h"
#include "link/TVQReadTagCmd.h"
#include "link/TVQReplyCheck.h"
#include "link/TVQRestartCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQStdResp.h"
#include "link/TVQSwitchPrtCmd.h"
#include "link/TVQSysAttrResp.h"
#include "link/TVQTagResp.h"
#include "link/TVQTagTableFormat.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWriteMuxPlcAttrCmd.h"
#include "link/TVQWritePlcAttrCmd.h"
#include "link/TVQWriteSysAttrCmd.h"
#include "link/TVQWriteTagCmd.h"
#include "link/TVQWrtMltPnlPlcAttrCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQPlcLookup.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

using S = TVQOperationStrings;
using Block = TVQBlockSequence::Block;

template <typename... Args>
std::string Format(const char* format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

constexpr const char* kFirmwareMessage = "DownLoading the firmware...";
constexpr std::size_t kBlockSize = TVQBlockSequence::kBlockSize;

// The system messages every panel gets after its own messages.
struct SystemMessage {
    std::int32_t number;
    const char* text;
    bool password;
};
constexpr SystemMessage kSystemMessages[] = {
    {257, "READ ONLY VALUE", false}, {258, "INVALID", false},    {259, "PASSWORD=", true},
    {260, "ERROR MESSAGE", false},   {261, "SETUP MODE", false}, {262, "NO DATA SET", false},
    {263, "OUT OF RANGE", false},
};
constexpr int kPasswordCells = 10;
constexpr std::int32_t kSetPointPasswordMaximum = 99999999;
constexpr std::int32_t kPasswordMaximum = 65535;

std::size_t Remainder(const Block& block) { return block.to - block.from; }

}  // namespace

TVQProjectHelper::TVQProjectHelper(TVQOperationContext& context)
    : context_(context), currentPort_(context.Port()) {}

TVQProject& TVQProjectHelper::Project() const { return context_.Project(); }

TVQPanel* TVQProjectHelper::CurrentPanel() const { return Project().CurrentPanel(); }

void TVQProjectHelper::Note(const std::string& text) const { TVQXComm::CommTraceNote(text); }

void TVQProjectHelper::SetMessage(const std::string& text) { context_.SetMessage(text); }

void TVQProjectHelper::Sleep(int ms) const { context_.Environment().Sleep(ms); }

void TVQProjectHelper::UpdatePercent() {
    context_.SetPercent(progress_.Percent());
    context_.PostProgress();
}

std::unique_ptr<TVQXComm> TVQProjectHelper::OpenLink() {
    std::unique_ptr<TVQXComm> link = context_.Environment().OpenLink(context_.PortName(), &Project());
    if (!link) {
        ReportText(TVQXComm::kOpenErrorText);
        return nullptr;
    }
    if (!link->IsOpen()) {
        ReportText(link->ErrorText());
        return nullptr;
    }
    return link;
}

// ---- reporting --------------------------------------------------------------------------

void TVQProjectHelper::ShowStatus(unsigned stringId) {
    context_.SetMessage(S::Text(stringId));
    context_.PostProgress();
}

void TVQProjectHelper::PostStep(int step) {
    if (IsCancelled()) return;
    context_.SetStep(step);
    context_.PostProgress();
}

void TVQProjectHelper::PostTitle(int model, int port) {
    if (IsCancelled()) return;
    context_.SetTitleModel(model);
    context_.SetPort(port);
    context_.PostTitle();
}

std::string TVQProjectHelper::PortPart(int port) {
    if (port == 0) return "COM Port. ";
    if (port >= 1 && port <= 5) return "Port " + std::to_string(port) + ". ";
    return "";
}

void TVQProjectHelper::ReportError(const std::string& text) {
    context_.SetMessage(kErrorPrefix + PortPart(context_.Port()) + text);
    context_.PostError();
}

void TVQProjectHelper::ReportError(unsigned stringId) { ReportError(S::Text(stringId)); }

void TVQProjectHelper::ReportText(const std::string& text) {
    context_.SetMessage(text);
    context_.PostError();
}

void TVQProjectHelper::ReportReplyFailure(const TVQXResp* reply) {
    if (const std::optional<std::string> text = TVQReplyCheck::FailureText(reply, IsCancelled())) {
        ReportError(*text);
    }
}

bool TVQProjectHelper::IsAcknowledged(const TVQXResp* reply) {
    if (TVQReplyCheck::IsAcknowledged(reply)) return true;
    ReportReplyFailure(reply);
    return false;
}

bool TVQProjectHelper::IsCancelled() const { return context_.IsCancelled(); }

// ---- device checks and memory ---------------------------------------------------------

std::string TVQProjectHelper::FirmwareFolder() const {
    return context_.Environment().installDir + "/Firmware/";
}

bool TVQProjectHelper::CheckFirmwareRevision(char letter, int number) {
    if (std::isalpha(static_cast<unsigned char>(letter)) == 0) {
        MessageBox(kFirmwareRevisionInvalid);
        return false;
    }
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (upper >= 'B') return true;
    const std::string revision = Format("%c.%d", upper, number);
    MessageBox(Format(kOldFirmware, revision.c_str(), FirmwareFolder().c_str()));
    return false;
}

bool TVQProjectHelper::CheckPanel(TVQXComm& link, unsigned errorId,
                                  std::unique_ptr<TVQStatusIdResp>* status) {
    TVQStatusIdCmd command;
    std::unique_ptr<TVQXResp> reply = link.Transact(command);
    auto* panelStatus = dynamic_cast<TVQStatusIdResp*>(reply.get());
    if (panelStatus == nullptr) {
        ReportReplyFailure(reply.get());
        return false;
    }
    if (IsCancelled()) return false;
    // A project without a panel on the port is never the panel connected.
    const TVQPanel* panel = CurrentPanel();
    if (panel == nullptr || panel->Model() != panelStatus->ModelCode()) {
        ReportError(errorId);
        return false;
    }
    if (!CheckFirmwareRevision(panelStatus->RevisionLetter(), panelStatus->RevisionNumber())) return false;
    if (status != nullptr) {
        reply.release();
        status->reset(panelStatus);
    }
    return true;
}

bool TVQProjectHelper::CheckMultiplexer(TVQXComm& link, std::unique_ptr<TVQMuxStatusIdResp>* status) {
    TVQStatusIdCmd command;
    std::unique_ptr<TVQXResp> reply = link.Transact(command);
    auto* muxStatus = dynamic_cast<TVQMuxStatusIdResp*>(reply.get());
    if (muxStatus == nullptr) {
        ReportReplyFailure(reply.get());
        return false;
    }
    if (IsCancelled()) return false;
    if (muxStatus->ModelCode() != TVQPanelModel::kMultiplexer) {
        ReportError(S::kWrongPanel);
        return false;
    }
    if (status != nullptr) {
        reply.release();
        status->reset(muxStatus);
    }
    return true;
}

bool TVQProjectHelper::ClearMemory(TVQXComm& link) {
    context_.SetStep(kStepClearStart);
    ShowStatus(S::kClearingMemory);
    TVQClrMemCmd command;
    if (!IsAcknowledged(link.Transact(command).get())) return false;
    context_.SetMessage("memory cleared");
    context_.SetStep(kStepClearDone);
    context_.PostProgress();
    return true;
}

void TVQProjectHelper::CancelCleanup(TVQXComm& link) {
    TVQClrMemCmd command;
    if (!TVQReplyCheck::IsAcknowledged(link.Transact(command).get())) ReportError(S::kCleanupFailed);
}

bool TVQProjectHelper::CancelledAndCleanedUp(TVQXComm& link) {
    if (!IsCancelled()) return false;
    CancelCleanup(link);
    return true;
}

// ---- panel information ----------------------------------------------------------------

bool TVQProjectHelper::ReadInformation(TVQXComm& link, TVQPanelInfo& info) {
    TVQPlcLookup* catalogue = context_.Environment().catalogue;
    if (Project().IsMultiPanel()) {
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

bool TVQProjectHelper::ReadPortInformation(TVQXComm& link, TVQPanelInfo& info) {
    const int port = Project().PortTable().CurrentPort();
    if (!SwitchPort(link, 0)) return false;
    bool shown = false;
    std::unique_ptr<TVQStatusIdResp> status;
    if (SwitchPort(link, port) && CheckPanel(link, S::kWrongPanel, &status)) {
        info = TVQPanelInfo::FromPanel(*status, context_.Environment().catalogue, true);
        shown = true;
    }
    SwitchPort(link, 0);
    return shown;
}

// ---- write ------------------------------------------------------------------------------

void TVQProjectHelper::Succeed(int step) {
    context_.SetPercent(100);
    context_.SetFinished();
    Sleep(50);
    PostStep(step);
}

void TVQProjectHelper::WriteProject() {
    std::unique_ptr<TVQXComm> link = OpenLink();
    if (!link) return;
    if (Project().IsMultiPanel()) {
        WriteMultiPanelSystem(*link);
        return;
    }
    Project().PortTable().SetCurrentPort(1);
    const TVQPanel* panel = Project().FindPanel(1);
    PostTitle(panel != nullptr ? panel->Model() : TVQPanelModel::kNone, 0);
    if (WritePanel(*link)) Succeed(kStepWriteFinished);
}

bool TVQProjectHelper::LoadImageFile(const std::string& path, ImageFormat format, std::uint32_t loadAddress,
                                     std::vector<std::uint8_t>& image, bool driverFile) {
    // A folder opens like a file here but reads as nothing: it is a file error, not a
    // damaged image.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        const std::string cause = std::strerror(EISDIR);
        if (driverFile) {
            ReportError(S::Text(S::kDriverFileError) + " (" + cause + ")");
        } else {
            ReportText(std::string(kFileNotOpened) + ": " + cause);
        }
        return false;
    }
    errno = 0;
    std::ifstream file(path);
    const int cause = errno;
    if (!file.is_open()) {
        ReportText(path + ": " + std::strerror(cause != 0 ? cause : ENOENT));
        return false;
    }
    bool valid = false;
    if (format == ImageFormat::kIntelHex) {
        TVQExec exec(file, loadAddress);
        valid = exec.IsValid();
        image = exec.Image();
    } else {
        TVQMuxExec exec(file, loadAddress);
        valid = exec.IsValid();
        image = exec.Image();
    }
    if (!valid) {
        ReportError(S::kCorruptFile);
        return false;
    }
    return true;
}

bool TVQProjectHelper::LoadDriverImage(const std::string& kind, std::vector<std::uint8_t>& image) {
    const TVQPlcManager manager = TVQPlcManager::ForProject(Project());
    std::string path;
    const bool multiplexer = kind != TVQPlcManager::kHexImage;
    const bool found = Project().IsMultiPanel() && !multiplexer ? manager.GetMultiplexerImagePath(path)
                                                                : manager.GetDriverImagePath(path, kind);
    if (!found) {
        ReportError(S::kNoDriverFile);
        return false;
    }
    if (multiplexer)
        return LoadImageFile(path, ImageFormat::kSRecords, TVQMuxExec::kMuxDriverAddress, image, true);
    return LoadImageFile(path, ImageFormat::kIntelHex, TVQExec::kPanelDriverAddress, image, true);
}

bool TVQProjectHelper::CheckAttributesSendable(bool multiplexer) {
    const std::vector<std::uint8_t>& bytes = Project().Attributes().Bytes();
    bool sendable = false;
    if (multiplexer) {
        sendable = TVQPlcAttrData::TrailingCheckLE(bytes).has_value();
    } else if (Project().IsMultiPanel()) {
        sendable = TVQWrtMltPnlPlcAttrCmd::Fits(bytes);
    } else {
        sendable = TVQWritePlcAttrCmd::Fits(bytes);
    }
    if (!sendable) ReportError(kAttributesUnsendable);
    return sendable;
}

bool TVQProjectHelper::CheckTagsEncoded(const TVQTagList& tags) {
    const auto length = static_cast<std::size_t>(std::max(0, Project().Attributes().EncodedAddressLength()));
    for (const TVQTag& tag : tags) {
        if (!tag.AddressInfo().HasEncoded() || tag.AddressInfo().EncodedLength() < length) {
            ReportError(Format(kUncheckedAddress, tag.Address().c_str()));
            return false;
        }
    }
    return true;
}

std::int64_t TVQProjectHelper::TagTableSize(std::int64_t count) const {
    return 3 + count * (std::int64_t{Project().Attributes().EncodedAddressLength()} + 3);
}

std::int64_t TVQProjectHelper::AttributeTotal() const {
    return static_cast<std::int64_t>((Project().Attributes().Bytes().size() + 2) % 256);
}

bool TVQProjectHelper::WritePanel(TVQXComm& link) {
    context_.SetPercent(0);
    progress_.Reset();
    if (IsCancelled()) return false;
    // Everything the panel will receive is read and checked before the panel is touched,
    // so that a bad file or attribute block leaves its memory as it was.
    std::vector<std::uint8_t> image;
    if (!LoadDriverImage(TVQPlcManager::kHexImage, image)) return false;
    if (!CheckAttributesSendable(false)) return false;
    ShowStatus(S::kVerifyingPanel);
    if (IsCancelled()) return false;
    Note("Status ID");
    if (!CheckPanel(link, S::kWrongPanel)) return false;
    TVQPanel& panel = *CurrentPanel();
    panel.BuildTagList(panelTags_);
    if (!CheckTagsEncoded(panelTags_)) return false;
    Note("Clear Memory");
    if (!ClearMemory(link)) return false;
    progress_.SetTotal(static_cast<std::int64_t>(image.size()) +
                       kMessageBytes * static_cast<std::int64_t>(panel.Messages().size()) +
                       kMessageBytes * kSystemMessageCount + kSystemAttributeBytes +
                       TagTableSize(panel.CountPlcAddresses()) + AttributeTotal());
    const bool positionForm = Project().IsMultiPanel();
    if (!WriteMessages(link) || !WriteTagTable(link, panelTags_, positionForm) ||
        !WriteSystemAttributes(link) || !LoadDriver(link, image) || !WritePlcAttributes(link)) {
        return false;
    }
    context_.SetPercent(100);
    PostStep(kStepDeviceDone);
    panelTags_.clear();
    return true;
}

bool TVQProjectHelper::WriteMessages(TVQXComm& link) {
    Note("Write Messages");
    PostStep(kStepMessagesStart);
    TVQPanel& panel = *CurrentPanel();
    const bool setPoint = panel.IsSetPointPanel();
    bool everyMessage = true;
    for (std::size_t i = 0; i < panel.Messages().size(); ++i) {
        if (CancelledAndCleanedUp(link)) {
            everyMessage = false;
            break;
        }
        context_.PostProgress();
        TVQWriteMsgCmd command(panel.Messages()[i], panel.FirstLocalNumber(), setPoint, false);
        if (!IsAcknowledged(link.Transact(command).get())) return false;
        if (!WriteBlankMessages(link, i)) return false;
        progress_.Add(kMessageBytes);
        UpdatePercent();
    }
    if (!WriteSystemMessages(link) || !everyMessage) return false;
    PostStep(kStepMessagesDone);
    return true;
}

bool TVQProjectHelper::WriteBlankMessages(TVQXComm& link, std::size_t i) {
    TVQPanel& panel = *CurrentPanel();
    for (const std::int32_t number : panel.BlankNumbersAfter(i)) {
        if (CancelledAndCleanedUp(link)) return false;
        TVQMessage blank(&panel);
        blank.SetNumber(number);
        TVQWriteMsgCmd command(blank, panel.FirstLocalNumber(), panel.IsSetPointPanel(), true);
        if (!IsAcknowledged(link.Transact(command).get())) return false;
    }
    return true;
}

bool TVQProjectHelper::WriteSystemMessages(TVQXComm& link) {
    Note("Write System Messages");
    TVQPanel& panel = *CurrentPanel();
    const bool setPoint = panel.IsSetPointPanel();
    for (const SystemMessage& system : kSystemMessages) {
        TVQMessage message(&panel);
        message.SetNumber(system.number);
        message.SetText(system.text);
        message.SetPlcMessage(1);
        TVQReadWriteTag& data1 = message.Data1();
        data1.SetMaximum(0);
        data1.SetMinimum(0);
        if (system.password) {
            message.SetText(message.Text() +
                            std::string(kPasswordCells, static_cast<char>(TVQMessage::kData1Marker)));
            data1.SetListIndex(0);
            message.SetSetPointEnabled(setPoint);
            data1.SetMaximum(setPoint ? kSetPointPasswordMaximum : kPasswordMaximum);
        }
        TVQWriteMsgCmd command(message, TVQWriteMsgCmd::kNoFirstLocal, setPoint, false);
        if (!IsAcknowledged(link.Transact(command).get())) return false;
        progress_.Add(kMessageBytes);
        UpdatePercent();
    }
    return true;
}

bool TVQProjectHelper::WriteTagTable(TVQXComm& link, const TVQTagList& tags, bool positionForm) {
    Note("Writing Map Data");
    const auto length = static_cast<std::size_t>(std::max(0, Project().Attributes().EncodedAddressLength()));
    const std::optional<std::vector<std::uint8_t>> table =
        TVQTagTableFormat::Build(tags, length, positionForm, muxTags_);
    if (!table) {
        ReportError(S::kUnknownError);
        return false;
    }
    SetMessage("DownLoading the tag... 0% complete");
    context_.SetStep(kStepTagsStart);
    context_.PostProgress();
    for (const Block& block : TVQBlockSequence::Plan(table->size())) {
        if (block.phase != TVQBlockCmd::kPhaseStart && CancelledAndCleanedUp(link)) return false;
        TVQWriteTagCmd command(block.phase, *table, block.number, block.from, block.to);
        if (!IsAcknowledged(link.Transact(command).get())) return false;
        if (block.phase == TVQBlockCmd::kPhaseStart) continue;
        progress_.Add(static_cast<std::int64_t>(Remainder(block)));
        context_.SetPercent(progress_.Percent());
        if (block.phase == TVQBlockCmd::kPhaseData) {
            SetMessage(Format("DownLoading the tag....%d%% complete", context_.Percent()));
            context_.PostProgress();
        }
    }
    PostStep(kStepTagsDone);
    return true;
}

bool TVQProjectHelper::WriteSystemAttributes(TVQXComm& link) {
    Note("WriteSysAttr");
    if (CancelledAndCleanedUp(link)) return false;
    PostStep(kStepSysAttrStart);
    TVQWriteSysAttrCmd command(*CurrentPanel());
    link.Transact(command);
    progress_.Add(kSystemAttributeBytes);
    PostStep(kStepSysAttrDone);
    UpdatePercent();
    return true;
}

bool TVQProjectHelper::LoadDriver(TVQXComm& link, std::span<const std::uint8_t> image) {
    Note("LoadDriver");
    SetMessage("DownLoading the Driver....0% complete");
    PostStep(kStepDriverStart);
    for (const Block& block : TVQBlockSequence::Plan(image.size())) {
        if (block.phase == TVQBlockCmd::kPhaseData && CancelledAndCleanedUp(link)) return false;
        TVQLoadPlcCmd command(block.phase, image, block.number, block.from, block.to);
        std::unique_ptr<TVQXResp> reply = link.Transact(command);
        if (!TVQReplyCheck::IsAnswered(reply.get())) {
            ReportReplyFailure(reply.get());
            return false;
        }
        if (block.phase == TVQBlockCmd::kPhaseStart) continue;
        progress_.Add(static_cast<std::int64_t>(Remainder(block)));
        UpdatePercent();
    }
    PostStep(kStepDriverDone);
    return true;
}

bool TVQProjectHelper::WritePlcAttributes(TVQXComm& link) {
    Note("Write Plc Attr");
    if (CancelledAndCleanedUp(link)) return false;
    PostStep(kStepPlcAttrStart);
    const TVQPlcAttributes& attributes = Project().Attributes();
    if (Project().IsMultiPanel()) {
        TVQWrtMltPnlPlcAttrCmd command(attributes);
        link.Transact(command);
    } else {
        TVQWritePlcAttrCmd command(attributes);
        link.Transact(command);
    }
    progress_.Add(static_cast<std::int64_t>(attributes.Bytes().size()) + 2);
    context_.SetPercent(100);
    PostStep(kStepPlcAttrDone);
    return true;
}

// ---- read ---------------------------------------------------------------------------------

void TVQProjectHelper::ReadProject() {
    TVQProject& project = Project();
    for (TVQPanel& panel : project.Panels()) panel.ClearForReadBack();
    project.RemoveAllPanels();
    project.PortTable().ClearAll();
    std::unique_ptr<TVQXComm> link = OpenLink();
    if (!link) return;

    Note("Status Id");
    TVQXComm::SetCommBaudRate(9600);
    link->Configure();
    TVQStatusIdCmd statusCommand;
    std::unique_ptr<TVQXResp> reply = link->Transact(statusCommand);
    if (auto* panelStatus = dynamic_cast<TVQStatusIdResp*>(reply.get())) {
        project.SetSystemType(TVQProject::kSinglePanel);
        if (IsCancelled()) return;
        const int model = panelStatus->ModelCode();
        if (model == TVQPanelModel::kNone) {
            MessageBox(S::Text(S::kInvalidDevice), "", MB_ICONSTOP);
            return;
        }
        project.PortTable().SetCurrentPort(1);
        project.AddPanel(model).SetPort(1);
        if (!SetPlcFromStatus(*panelStatus)) return;
        PostTitle(model, 0);
        if (ReadPanel(*link)) Succeed(kStepReadFinished);
        return;
    }
    TVQXComm::SetCommBaudRate(38400);
    link->Configure();
    Note("Switch Port 0");
    if (!SwitchPort(*link, 0)) return;
    Note("Status ID");
    reply = link->Transact(statusCommand);
    auto* muxStatus = dynamic_cast<TVQMuxStatusIdResp*>(reply.get());
    if (muxStatus == nullptr) {
        ReportReplyFailure(reply.get());
        return;
    }
    project.SetSystemType(TVQProject::kMultiPanel);
    if (IsCancelled()) return;
    if (muxStatus->ModelCode() != TVQPanelModel::kMultiplexer) {
        MessageBox(S::Text(S::kInvalidDevice), "", MB_ICONSTOP);
        return;
    }
    if (!SetPlcFromStatus(*muxStatus)) return;
    Note("Reading From Multiplexer");
    PostTitle(TVQPanelModel::kMultiplexer, 0);
    if (!ReadMultiplexer(*link) || !ReadMultiplexerPorts(*link)) return;
    Succeed(kStepReadFinished);
}

bool TVQProjectHelper::ReadMultiplexerPorts(TVQXComm& link) {
    TVQProject& project = Project();
    for (int port = 1; port <= 5; ++port) {
        context_.SetPort(port);
        PostTitle(context_.TitleModel(), port);
        Note("Switch Port " + std::to_string(port));
        if (!SwitchPort(link, port)) return false;
        Note("Status Id");
        TVQStatusIdCmd command;
        std::unique_ptr<TVQXResp> reply = link.Transact(command);
        auto* status = dynamic_cast<TVQStatusIdResp*>(reply.get());
        if (status == nullptr) continue;
        const int model = status->ModelCode();
        if (model == TVQPanelModel::kNone) {
            MessageBox(kErrorPrefix + PortPart(port) + S::Text(S::kInvalidDevice), "", MB_ICONSTOP);
            continue;
        }
        if (IsCancelled()) return false;
        project.PortTable().SetCurrentPort(port);
        project.AddPanel(model).SetPort(port);
        project.PortTable().SetEntry(port, model);
        PostTitle(model, port);
        if (!ReadPanel(link)) {
            SwitchPort(link, 0);
            return false;
        }
    }
    PostTitle(TVQPanelModel::kMultiplexer, 0);
    return SwitchPort(link, 0);
}

bool TVQProjectHelper::SetPlcFromIds(std::uint8_t manufacturer, std::uint8_t model) {
    TVQPlcAttributes& attributes = Project().Attributes();
    std::vector<std::uint8_t> header(TVQPlcAttrData::kHeaderSize, 0);
    header[0] = manufacturer;
    header[1] = model;
    TVQPlcLookup* catalogue = context_.Environment().catalogue;
    const TVQPlcLookup::Entry entry =
        catalogue != nullptr ? catalogue->LookUpPlc(manufacturer, model) : TVQPlcLookup::Entry{};
    if (entry.IsEmpty()) {
        attributes.SetBytes(header);
        ReportError(Format(S::Text(S::kPlcDllNotFound).c_str(), int{manufacturer}, int{model}));
        return false;
    }
    attributes.SetPlcName(entry.name);
    attributes.SetModulePath(entry.modulePath);
    // Bound before the header is in place: a module would take a header without data
    // for a damaged attribute file. It learns the PLC's settings once they are read.
    attributes.Bytes().clear();
    Project().BindDriver();
    attributes.SetBytes(header);
    return true;
}

bool TVQProjectHelper::SetPlcFromStatus(const TVQStatusIdResp& status) {
    return SetPlcFromIds(static_cast<std::uint8_t>(status.DriverManufacturerId()),
                         static_cast<std::uint8_t>(status.DriverModelId()));
}

bool TVQProjectHelper::SetPlcFromStatus(const TVQMuxStatusIdResp& status) {
    return SetPlcFromIds(static_cast<std::uint8_t>(status.DriverManufacturerId()),
                         static_cast<std::uint8_t>(status.DriverModelId()));
}

bool TVQProjectHelper::ReadPanel(TVQXComm& link) {
    TVQPlcAttributes& attributes = Project().Attributes();
    if (!ReadSystemAttributes(link) || !ReadMessages(link) || !ReadTagTable(link, attributes, false) ||
        !ReadPlcAttributes(link, attributes) || !RebuildTagTexts(panelTags_)) {
        return false;
    }
    CurrentPanel()->TakeTagList(panelTags_);
    panelTags_.clear();
    PostStep(kStepDeviceDone);
    return true;
}

bool TVQProjectHelper::ReadSystemAttributes(TVQXComm& link) {
    Note("Read Sys Attr");
    PostStep(kStepReadSysAttrStart);
    if (IsCancelled()) return false;
    TVQReadSysAttrCmd command;
    std::unique_ptr<TVQXResp> reply = link.Transact(command);
    const auto* attributes = dynamic_cast<const TVQSysAttrResp*>(reply.get());
    if (attributes == nullptr) {
        ReportReplyFailure(reply.get());
        return false;
    }
    attributes->DecodeInto(*CurrentPanel());
    context_.SetPercent(25);
    return true;
}

bool TVQProjectHelper::ReadMessages(TVQXComm& link) {
    Note("Read Messages");
    TVQReadMsgCmd start(TVQReadRequestCmd::kPhaseStart, 0);
    std::unique_ptr<TVQXResp> reply = link.Transact(start);
    if (!TVQReplyCheck::IsTyped<TVQMsgResp>(reply.get())) {
        ReportReplyFailure(reply.get());
        return false;
    }
    PostStep(kStepReadMessagesStart);
    TVQPanel& panel = *CurrentPanel();
    const std::int32_t firstLocal = panel.FirstLocalNumber();
    for (int slot = 0; slot <= 256; ++slot) {
        if (IsCancelled()) return false;
        context_.PostProgress();
        TVQReadMsgCmd command(TVQReadRequestCmd::kPhaseContinue, slot);
        reply = link.Transact(command);
        auto* message = dynamic_cast<TVQMsgResp*>(reply.get());
        if (message == nullptr) {
            ReportReplyFailure(reply.get());
            return false;
        }
        TVQMessage& record = message->Message();
        const std::int32_t number = record.Number();
        if (number != 0) {
            if (!panel.IsSetPointPanel()) {
                record.SetPlcMessage(number < firstLocal ? 1 : 0);
                if (number >= firstLocal) record.SetNumber(firstLocal - number + 256);
            }
            panel.Messages().push_back(record);
            panel.Messages().back().SetPanel(&panel);
        }
        SetMessage(Format("Reading message %d...", slot));
        PostStep(kStepMessageSlot);
    }
    context_.SetPercent(50);
    PostStep(kStepMessagesDone);
    return true;
}

bool TVQProjectHelper::FailRebuild() {
    const std::string text = S::Text(S::kRebuildFailed);
    MessageBox(text);
    ReportError(text);
    return false;
}

bool TVQProjectHelper::ReadTagEntries(std::span<const std::uint8_t> table, bool positionForm,
                                      TVQTagList& into) {
    const std::optional<TVQTagTableFormat::Table> parsed = TVQTagTableFormat::Parse(table, positionForm);
    if (!parsed) return FailRebuild();
    for (const TVQTagTableFormat::Entry& entry : parsed->entries) {
        TVQTag tag(&Project());
        tag.AddressInfo().SetAccess(entry.access);
        tag.SetValueType(entry.valueType);
        if (positionForm) {
            if (entry.position < 0 || static_cast<std::size_t>(entry.position) >= muxTags_.size())
                return FailRebuild();
            const TVQAddressInfo& source = muxTags_[static_cast<std::size_t>(entry.position)].AddressInfo();
            tag.AddressInfo().SetEncoded(source.Encoded(), source.EncodedLength());
        } else {
            tag.AddressInfo().SetEncoded(entry.encoded.data(), entry.encoded.size());
        }
        into.push_back(std::move(tag));
    }
    return true;
}

void TVQProjectHelper::LearnPlcSettings() {
    // The module takes the PLC's settings (an IDEC model's address ranges, say) before it
    // rebuilds the addresses; a block without data has nothing to tell it.
    if (Project().Attributes().Bytes().size() > TVQPlcAttrData::kHeaderSize + 2) Project().BindDriver();
}

bool TVQProjectHelper::RebuildTagTexts(TVQTagList& tags) {
    const TVQPlcManager manager = TVQPlcManager::ForProject(Project());
    for (TVQTag& tag : tags) {
        const std::string text = manager.RebuildAddressText(tag.AddressInfo());
        if (text.empty()) return FailRebuild();
        tag.SetAddress(text);
    }
    return true;
}

bool TVQProjectHelper::ReadTagTable(TVQXComm& link, TVQPlcAttributes& attributes, bool muxTable) {
    Note("Read Tags");
    PostStep(kStepReadTagsStart);
    const bool multiPanel = Project().IsMultiPanel();
    const std::size_t limit = muxTable && multiPanel ? kMaxMuxTags : kMaxPanelTags;
    const bool positionForm = multiPanel && !muxTable;

    TVQReadTagCmd start(TVQReadRequestCmd::kPhaseStart, 0);
    std::unique_ptr<TVQXResp> reply = link.Transact(start);
    const auto* block = dynamic_cast<const TVQTagResp*>(reply.get());
    if (block == nullptr) {
        ReportReplyFailure(reply.get());
        return false;
    }
    std::vector<std::uint8_t> table(block->Data().begin(), block->Data().end());
    if (table.size() < 3 || static_cast<std::size_t>(table[0] << 8 | table[1]) > limit) {
        ReportError(S::kTagsUnreadable);
        return false;
    }
    const std::size_t entrySize = std::size_t{table[2]} + 3;
    bool last = block->IsLast();
    for (int number = 1; !last; ++number) {
        if (IsCancelled()) return false;
        TVQReadTagCmd command(TVQReadRequestCmd::kPhaseContinue, number);
        reply = link.Transact(command);
        block = dynamic_cast<const TVQTagResp*>(reply.get());
        if (block == nullptr) {
            ReportReplyFailure(reply.get());
            return false;
        }
        // A block that adds nothing and is not the last would keep the read going forever.
        if (block->Data().empty() && !block->IsLast()) {
            ReportError(S::kTagsUnreadable);
            return false;
        }
        table.insert(table.end(), block->Data().begin(), block->Data().end());
        if ((table.size() - 3) / entrySize > limit) {
            ReportError(S::kTagsUnreadable);
            return false;
        }
        last = block->IsLast();
    }
    if (!positionForm) attributes.SetEncodedAddressLength(table[2]);
    if (!ReadTagEntries(table, positionForm, muxTable ? muxTags_ : panelTags_)) return false;
    PostStep(kStepTagsDone);
    return true;
}

bool TVQProjectHelper::ReadPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes) {
    Note("Read Plc Attr");
    PostStep(kStepReadPlcAttrStart);
    context_.SetPercent(75);
    if (IsCancelled()) return false;
    TVQReadPlcAttrCmd command;
    std::unique_ptr<TVQXResp> reply = link.Transact(command);
    const auto* plcAttributes = dynamic_cast<const TVQPlcAttrResp*>(reply.get());
    if (plcAttributes == nullptr) {
        ReportReplyFailure(reply.get());
        return false;
    }
    if (!Project().IsMultiPanel()) {
        const std::vector<std::uint8_t>& data = plcAttributes->AttributeData();
        attributes.Bytes().insert(attributes.Bytes().end(), data.begin(), data.end());
        LearnPlcSettings();
    }
    context_.SetPercent(100);
    PostStep(kStepReadPlcAttrDone);
    return true;
}

// ---- firmware -----------------------------------------------------------------------------

bool TVQProjectHelper::RestartPanel(TVQXComm& link) {
    TVQRestartCmd command;
    return IsAcknowledged(link.Transact(command).get());
}

bool TVQProjectHelper::ExecBoot(TVQXComm& link) {
    TVQExecBootCmd command;
    return IsAcknowledged(link.Transact(command).get());
}

bool TVQProjectHelper::ExecExec(TVQXComm& link) {
    TVQExecExecCmd command;
    return IsAcknowledged(link.Transact(command).get());
}

bool TVQProjectHelper::SendBlock(TVQXComm& link, TVQXCmd& command) {
    if (IsCancelled()) return false;
    return IsAcknowledged(link.Transact(command).get());
}

bool TVQProjectHelper::PollRestartedPanel(TVQXComm& link) {
    std::unique_ptr<TVQXResp> reply;
    for (int poll = 0; poll < kRestartPolls; ++poll) {
        // A user who gives up waiting for the panel ends the poll too.
        if (IsCancelled()) return false;
        TVQStatusIdCmd command;
        reply = link.Transact(command);
        if (TVQReplyCheck::IsTyped<TVQStatusIdResp>(reply.get())) return true;
    }
    ReportReplyFailure(reply.get());
    link.Configure();
    return false;
}

bool TVQProjectHelper::SendPanelFirmware(TVQXComm& link, const std::vector<std::uint8_t>& image) {
    for (const Block& block : TVQBlockSequence::Plan(image.size())) {
        TVQLoadExecCmd command(block.phase, image, block.number, block.from, block.to);
        if (!SendBlock(link, command)) return false;
        if (block.phase == TVQBlockCmd::kPhaseData) {
            context_.SetPercent(static_cast<int>(block.to * 100 / image.size()));
            SetMessage(kFirmwareMessage);
            context_.PostProgress();
        }
    }
    return true;
}

void TVQProjectHelper::VerifyWait() {
    std::string message = "Verifying the downloaded firmware ";
    for (int i = 0; i < 3; ++i) {
        message += ".";
        SetMessage(message);
        context_.PostProgress();
        Sleep(1000);
    }
}

void TVQProjectHelper::UpgradePanelFirmware(const std::string& path) {
    std::vector<std::uint8_t> image;
    if (!LoadImageFile(path, ImageFormat::kIntelHex, TVQExec::kPanelFirmwareAddress, image, false)) return;
    // An empty image would erase the firmware and leave the panel in its loader.
    if (image.empty()) {
        ReportText(kEmptyFirmware);
        return;
    }
    std::unique_ptr<TVQXComm> link = OpenLink();
    if (!link) return;
    link->Configure();
    const bool multiPanel = Project().IsMultiPanel();
    if (multiPanel && (!SwitchPort(*link, 0) || !SwitchPort(*link, Project().PortTable().CurrentPort())))
        return;
    ShowStatus(S::kInitializingFirmware);
    if (!RestartPanel(*link)) return;
    Sleep(500);
    link->SetReadTimeout(kRestartPollTimeoutMs);
    if (!PollRestartedPanel(*link)) return;
    link->Configure();
    SetMessage(kFirmwareMessage);
    context_.PostProgress();
    if (!SendPanelFirmware(*link, image)) return;
    context_.SetPercent(100);
    SetMessage(kFirmwareMessage);
    context_.PostProgress();
    Sleep(2000);
    VerifyWait();
    SetMessage("Restarting the panel...");
    context_.PostProgress();
    if (!RestartPanel(*link)) return;
    if (multiPanel && !SwitchPort(*link, 0)) return;
    SetMessage("Downloading Completed Successfully");
    context_.SetFinished();
    context_.PostProgress();
}

bool TVQProjectHelper::SendMuxFirmware(TVQXComm& link, const std::vector<std::uint8_t>& image) {
    const std::vector<Block> plan = TVQBlockSequence::PlanMuxFirmware(image.size());
    for (const Block& block : plan) {
        if (block.phase == TVQBlockCmd::kPhaseLast) {
            SetMessage(kFirmwareMessage);
            context_.PostProgress();
        }
        TVQLoadExecCmd command(block.phase, image, block.number, block.from, block.to);
        if (!SendBlock(link, command)) return false;
        if (block.phase == TVQBlockCmd::kPhaseData) {
            context_.SetPercent(static_cast<int>(block.to * 100 / image.size()));
            SetMessage(kFirmwareMessage);
            context_.PostProgress();
        }
    }
    return !plan.empty();
}

void TVQProjectHelper::UpgradeMultiplexerFirmware(const std::string& path) {
    std::vector<std::uint8_t> image;
    if (!LoadImageFile(path, ImageFormat::kSRecords, TVQMuxExec::kMuxFirmwareAddress, image, false)) return;
    // The multiplexer programs 16-bit words.
    if (image.size() % 2 != 0) image.push_back(0xFF);
    if (image.size() < kBlockSize) {
        ReportText(kShortMuxFirmware);
        return;
    }
    std::unique_ptr<TVQXComm> link = OpenLink();
    if (!link) return;
    TVQXComm::SetCommBaudRate(38400);
    link->Configure();
    ShowStatus(S::kInitializingFirmware);
    link->Configure();
    SetMessage("Sending Execute Boot command ");
    context_.PostProgress();
    if (!ExecBoot(*link)) return;
    SetMessage(kFirmwareMessage);
    context_.PostProgress();
    if (!SendMuxFirmware(*link, image)) return;
    SetMessage("Completed Downloading Firmware");
    context_.PostProgress();
    context_.SetPercent(100);
    SetMessage("Sending Execute Exec Command");
    context_.PostProgress();
    if (!ExecExec(*link)) return;
    SetMessage("Download Completed Successfully");
    context_.SetFinished();
    context_.PostProgress();
}

// ---- multiplexer --------------------------------------------------------------------------

bool TVQProjectHelper::SwitchPort(TVQXComm& link, int port) {
    context_.SetPort(port);
    currentPort_ = port;
    TVQSwitchPrtCmd command(port);
    std::unique_ptr<TVQXResp> reply = link.Transact(command);
    if (TVQReplyCheck::IsAnswered(reply.get())) return true;
    ReportReplyFailure(reply.get());
    return false;
}

bool TVQProjectHelper::TestPanels(TVQXComm& link) {
    TVQProject& project = Project();
    Note("Testing whether all the panels configured are connected.");
    Note("Switch Port 0");
    PostTitle(TVQPanelModel::kMultiplexer, 0);
    if (!SwitchPort(link, 0)) return false;
    const int startPort = project.PortTable().CurrentPort();
    bool present = true;
    for (int port = 1; port <= 5 && present; ++port) {
        if (!project.PortTable().HasPanel(port)) continue;
        Note("Switch Port " + std::to_string(port));
        if (!SwitchPort(link, port)) {
            present = false;
            break;
        }
        project.PortTable().SetCurrentPort(port);
        const TVQPanel* panel = project.FindPanel(port);
        PostTitle(panel != nullptr ? panel->Model() : TVQPanelModel::kNone, port);
        present = CheckPanel(link, S::kWrongPanelOnMux);
    }
    PostTitle(TVQPanelModel::kMultiplexer, 0);
    SwitchPort(link, 0);
    project.PortTable().SetCurrentPort(startPort);
    return present;
}

void TVQProjectHelper::SortMultiplexerTags() {
    const TVQPlcManager manager = TVQPlcManager::ForProject(Project());
    // Without the module's comparison every pair is equal: say so once, not per pair.
    if (!manager.HasModule() || dlsym(manager.Module(), "CompareMapStrings") == nullptr) {
        if (muxTags_.size() > 1)
            manager.CompareAddresses(muxTags_[0].AddressInfo().Encoded(),
                                     muxTags_[1].AddressInfo().Encoded());
        return;
    }
    // A merge sort: it never leaves the list, whatever a module's comparison answers.
    TVQTagList buffer(muxTags_.size());
    const auto before = [&manager](const TVQTag& a, const TVQTag& b) {
        return manager.CompareAddresses(a.AddressInfo().Encoded(), b.AddressInfo().Encoded()) == -1;
    };
    for (std::size_t width = 1; width < muxTags_.size(); width *= 2) {
        for (std::size_t left = 0; left < muxTags_.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, muxTags_.size());
            const std::size_t right = std::min(left + 2 * width, muxTags_.size());
            std::size_t i = left;
            std::size_t j = middle;
            std::size_t out = left;
            while (i < middle && j < right)
                buffer[out++] = before(muxTags_[j], muxTags_[i]) ? muxTags_[j++] : muxTags_[i++];
            while (i < middle) buffer[out++] = muxTags_[i++];
            while (j < right) buffer[out++] = muxTags_[j++];
        }
        muxTags_.swap(buffer);
    }
}

void TVQProjectHelper::BuildMultiplexerTagTable() {
    muxTags_.clear();
    for (TVQPanel& panel : Project().Panels()) {
        TVQTagList tags;
        panel.BuildTagList(tags);
        muxTags_.insert(muxTags_.end(), tags.begin(), tags.end());
    }
    SortMultiplexerTags();
    muxTags_.erase(std::unique(muxTags_.begin(), muxTags_.end()), muxTags_.end());
}

bool TVQProjectHelper::WriteMultiPanelSystem(TVQXComm& link) {
    TVQProject& project = Project();
    const int startPort = project.PortTable().CurrentPort();
    // The project is the document's: its current port goes back however the write ends.
    struct RestorePort {
        TVQProject& project;
        int port;
        ~RestorePort() { project.PortTable().SetCurrentPort(port); }
    } restore{project, startPort};

    if (!TestPanels(link)) return false;
    BuildMultiplexerTagTable();
    Note("Writing to Multiplexer");
    if (!WriteMultiplexer(link)) return false;
    for (int port = 1; port <= 5; ++port) {
        if (!project.PortTable().HasPanel(port)) continue;
        Note("Switch Port " + std::to_string(port));
        if (!SwitchPort(link, port)) return false;
        project.PortTable().SetCurrentPort(port);
        const TVQPanel* panel = project.FindPanel(port);
        const int model = panel != nullptr ? panel->Model() : TVQPanelModel::kNone;
        PostTitle(model, port);
        Note("Writing to " + TVQPanelModel::Name(model));
        if (!WritePanel(link)) {
            currentPort_ = 0;
            PostTitle(TVQPanelModel::kMultiplexer, 0);
            SwitchPort(link, 0);
            return false;
        }
    }
    project.PortTable().SetCurrentPort(startPort);
    PostTitle(TVQPanelModel::kMultiplexer, 0);
    if (!SwitchPort(link, 0)) return false;
    Succeed(kStepWriteFinished);
    return true;
}

bool TVQProjectHelper::WriteMultiplexer(TVQXComm& link) {
    PostTitle(TVQPanelModel::kMultiplexer, currentPort_);
    ShowStatus(S::kVerifyingPanel);
    context_.SetPercent(0);
    if (IsCancelled()) return false;
    Note("Switch Port 0");
    if (!SwitchPort(link, 0)) return false;
    Note(" Status ID");
    if (!CheckMultiplexer(link)) return false;
    // The driver file and the attributes are checked before the multiplexer is cleared.
    std::vector<std::uint8_t> image;
    if (!LoadDriverImage("S", image) || !CheckAttributesSendable(true) || !CheckTagsEncoded(muxTags_))
        return false;
    Note(" Clear Memory");
    if (!ClearMemory(link)) return false;
    if (IsCancelled()) return false;
    progress_.Reset();
    progress_.SetTotal(static_cast<std::int64_t>(image.size()) +
                       TagTableSize(static_cast<std::int64_t>(muxTags_.size())) + AttributeTotal());
    if (!WriteTagTable(link, muxTags_, false) || !WriteMuxPlcAttributes(link) || !LoadDriver(link, image)) {
        return false;
    }
    context_.SetPercent(100);
    PostStep(kStepDeviceDone);
    return true;
}

bool TVQProjectHelper::WriteMuxPlcAttributes(TVQXComm& link) {
    Note("Write Plc Attr");
    PostStep(kStepPlcAttrStart);
    const std::optional<std::vector<std::uint8_t>> source =
        TVQPlcAttrData::TrailingCheckLE(Project().Attributes().Bytes());
    if (!source) {
        ReportError(kAttributesUnsendable);
        return false;
    }
    for (const Block& block : TVQBlockSequence::Plan(source->size())) {
        if (block.phase == TVQBlockCmd::kPhaseData && CancelledAndCleanedUp(link)) return false;
        TVQWriteMuxPlcAttrCmd command(block.phase, *source, block.number, block.from, block.to);
        if (!IsAcknowledged(link.Transact(command).get())) return false;
        if (block.phase == TVQBlockCmd::kPhaseStart) continue;
        progress_.Add(static_cast<std::int64_t>(Remainder(block)));
        UpdatePercent();
    }
    PostStep(kStepPlcAttrDone);
    return true;
}

bool TVQProjectHelper::ReadMultiplexer(TVQXComm& link) {
    muxTags_.clear();
    TVQPlcAttributes& attributes = Project().Attributes();
    if (!ReadTagTable(link, attributes, true) || !ReadMuxPlcAttributes(link, attributes)) return false;
    LearnPlcSettings();
    if (!RebuildTagTexts(muxTags_)) return false;
    PostStep(kStepDeviceDone);
    return true;
}

bool TVQProjectHelper::ReadMuxPlcAttributes(TVQXComm& link, TVQPlcAttributes& attributes) {
    Note("Read PLC Attributes");
    PostStep(kStepPlcAttrStart);
    std::vector<std::uint8_t> collected;
    bool last = false;
    for (int number = 0; !last; ++number) {
        if (number > 0 && IsCancelled()) return false;
        TVQReadMuxPlcAttrCmd command(
            number == 0 ? TVQReadRequestCmd::kPhaseStart : TVQReadRequestCmd::kPhaseContinue, number);
        std::unique_ptr<TVQXResp> reply = link.Transact(command);
        const auto* block = dynamic_cast<const TVQMuxPlcAttrResp*>(reply.get());
        if (block == nullptr) {
            ReportReplyFailure(reply.get());
            return false;
        }
        last = block->IsLast();
        const std::span<const std::uint8_t> data = block->Data();
        // The count, without the trailing check in the last block, never beyond the data.
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(block->Count()), data.size());
        n = last ? n - std::min<std::size_t>(n, 2) : n;
        std::size_t from = 0;
        if (number == 0) {
            if (data.size() < 2) {
                ReportReplyFailure(block);
                return false;
            }
            const int length = (data[0] | data[1] << 8) - 2;
            collected.push_back(static_cast<std::uint8_t>(length));
            collected.push_back(static_cast<std::uint8_t>(length >> 8));
            from = 2;
        } else if (data.empty() && !last) {
            // Nothing new and not the end: the read would never finish.
            ReportReplyFailure(block);
            return false;
        }
        if (n > from)
            collected.insert(collected.end(), data.begin() + static_cast<long>(from),
                             data.begin() + static_cast<long>(n));
        if (collected.size() > static_cast<std::size_t>(TVQPlcAttributes::kMaxBytes)) {
            ReportReplyFailure(block);
            return false;
        }
    }
    attributes.Bytes().insert(attributes.Bytes().end(), collected.begin(), collected.end());
    PostStep(kStepPlcAttrDone);
    return true;
}

bool TVQProjectHelper::ClearMultiplexerSystem(TVQXComm& link) {
    if (!SwitchPort(link, 0) || !ClearMemory(link)) return false;
    for (int port = 1; port <= 5; ++port) {
        if (SwitchPort(link, port)) ClearMemory(link);
    }
    return SwitchPort(link, 0);
}

}  // namespace vq
