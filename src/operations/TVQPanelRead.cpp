/*
 * Rebuilds a project from what the connected device holds. ReadProject empties the project, tries
 * for a panel at the panel baud rate and, when none answers, goes on to a multiplexer. The driver
 * ids in the status reply then choose the PLC, bind its module and start the attribute block that
 * ReadPlcAttributes later extends. ReadPanel runs the reading steps in a fixed order, with the
 * address texts last because they need the encoded addresses and the bound module. The steps share
 * the report's project and the tag lists in tags_, and a false return from one of them ends the
 * read.
 */
#include "TVQPanelRead.h"

#include <optional>
#include <vector>

#include "TVQLinkSteps.h"
#include "TVQMultiplexerSequences.h"
#include "TVQOperationEnvironment.h"
#include "TVQOperationReport.h"
#include "TVQOperationSteps.h"
#include "TVQOperationStrings.h"
#include "TVQOperationTags.h"
#include "link/TVQMsgResp.h"
#include "link/TVQMuxStatusIdResp.h"
#include "link/TVQPlcAttrData.h"
#include "link/TVQPlcAttrResp.h"
#include "link/TVQReadMsgCmd.h"
#include "link/TVQReadPlcAttrCmd.h"
#include "link/TVQReadSysAttrCmd.h"
#include "link/TVQReadTagCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQSysAttrResp.h"
#include "link/TVQTagResp.h"
#include "link/TVQTagTableFormat.h"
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
using Steps = TVQOperationSteps;

// How far a panel's read has come when each part is in.
constexpr int kSystemAttributesPercent = 25;
constexpr int kMessagesPercent = 50;
// Set when ReadPlcAttributes begins, not when the tag table ends; that step then moves on to 100
// itself.
constexpr int kTagsPercent = 75;

}  // namespace

// Has no result to return: success is told only through report_.Succeed at the end of either
// branch. The project is emptied before the link is opened, so a port that cannot be opened also
// leaves it without panels.
void TVQPanelRead::ReadProject() {
    TVQProject& project = report_.Project();
    for (TVQPanel& panel : project.Panels()) panel.ClearForReadBack();
    project.RemoveAllPanels();
    project.PortTable().ClearAll();
    std::unique_ptr<TVQXComm> comm = TVQLinkSteps::Open(report_);
    if (!comm) return;
    TVQLinkSteps link(report_, *comm);

    // A panel answers at its own speed; a multiplexer only at its own, on its port 0.
    report_.Note("Status Id");
    comm->ChangeBaudRate(TVQXComm::kPanelBaudRate);
    TVQStatusIdCmd panelRequest;
    // No reply is a normal outcome here and leads to the multiplexer attempt below. Once a panel
    // has answered, this branch returns on every path, so a failed panel read never falls through
    // to the multiplexer.
    if (const std::unique_ptr<TVQStatusIdResp> panelStatus = link.Ask<TVQStatusIdResp>(panelRequest)) {
        project.SetSystemType(TVQProject::kSinglePanel);
        if (report_.IsCancelled()) return;
        const int model = panelStatus->ModelCode();
        if (model == TVQPanelModel::kNone) {
            MessageBox(S::Text(S::kInvalidDevice), "", MB_ICONSTOP);
            return;
        }
        // A lone panel is kept on port 1, and the port is made current because the reading steps
        // reach their panel through report_.CurrentPanel().
        project.PortTable().SetCurrentPort(1);
        project.AddPanel(model).SetPort(1);
        if (!SetPlcFromStatus(*panelStatus)) return;
        report_.PostTitle(model, 0);
        // A read cancelled at its very end keeps nothing: the flag stays clear.
        if (ReadPanel(link)) static_cast<void>(report_.Succeed(Steps::kStepReadFinished));
        return;
    }
    comm->ChangeBaudRate(TVQXComm::kMultiplexerBaudRate);
    report_.Note("Switch Port 0");
    if (!link.SwitchPort(0)) return;
    report_.Note("Status ID");
    TVQStatusIdCmd muxRequest;
    const std::unique_ptr<TVQMuxStatusIdResp> muxStatus = link.Exchange<TVQMuxStatusIdResp>(muxRequest);
    if (!muxStatus) return;
    project.SetSystemType(TVQProject::kMultiPanel);
    if (report_.IsCancelled()) return;
    if (muxStatus->ModelCode() != TVQPanelModel::kMultiplexer) {
        MessageBox(S::Text(S::kInvalidDevice), "", MB_ICONSTOP);
        return;
    }
    if (!SetPlcFromStatus(*muxStatus)) return;
    report_.Note("Reading From Multiplexer");
    report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
    TVQMultiplexerSequences multiplexer(report_, tags_);
    // The multiplexer goes first: a panel behind it sends only positions into tags_.mux, so that
    // list has to be filled before a port's tag table can be resolved.
    if (!multiplexer.ReadMultiplexer(link) || !multiplexer.ReadMultiplexerPorts(link)) return;
    // A read cancelled at its very end keeps nothing: the flag stays clear.
    static_cast<void>(report_.Succeed(Steps::kStepReadFinished));
}

bool TVQPanelRead::SetPlcFromIds(std::uint8_t manufacturer, std::uint8_t model) {
    TVQProject& project = report_.Project();
    TVQPlcAttributes& attributes = project.Attributes();
    // The block starts as a zeroed header with the manufacturer id in byte 0 and the model id in
    // byte 1.
    std::vector<std::uint8_t> header(TVQPlcAttrData::kHeaderSize, 0);
    header[0] = manufacturer;
    header[1] = model;
    TVQPlcLookup* catalogue = report_.Environment().catalogue;
    // One window-thread step: a catalogue not scanned yet scans on the thread that asks,
    // and the bind loads the module.
    bool found = false;
    // The lambda fills the local found by reference and it is read straight afterwards, so this
    // relies on the call returning only when the step has run. A false result means the step did
    // not run, and the read ends without the driver message below.
    if (!report_.RunOnWindowThread([&] {
            const TVQPlcLookup::Entry entry =
                catalogue != nullptr ? catalogue->LookUpPlc(manufacturer, model) : TVQPlcLookup::Entry{};
            // With no entry the lambda leaves early, so the project keeps its former PLC name and
            // module path and nothing is bound.
            found = !entry.IsEmpty();
            if (!found) return;
            attributes.SetPlcName(entry.name);
            attributes.SetModulePath(entry.modulePath);
            // Bound before the header is in place: a module would take a header without
            // data for a damaged attribute file. It learns the PLC's settings once they
            // are read.
            attributes.Bytes().clear();
            project.BindDriver();
        })) {
        return false;
    }
    // Put in place even when no driver was found. ReadPlcAttributes appends the device's data
    // behind this header, so it has to be set before that step.
    attributes.SetBytes(header);
    if (!found) {
        std::string text =
            TVQOperationReport::Format(S::Text(S::kPlcDllNotFound).c_str(), int{manufacturer}, int{model});
        // No driver at all: a cleared device, or one whose write was cancelled.
        if (manufacturer == 0 && model == 0) text += std::string("\n\n") + kNoProjectText;
        report_.ReportError(text);
        return false;
    }
    return true;
}

// Both overloads narrow the ids to one byte each, the width they have in the attribute header.
bool TVQPanelRead::SetPlcFromStatus(const TVQStatusIdResp& status) {
    return SetPlcFromIds(static_cast<std::uint8_t>(status.DriverManufacturerId()),
                         static_cast<std::uint8_t>(status.DriverModelId()));
}

bool TVQPanelRead::SetPlcFromStatus(const TVQMuxStatusIdResp& status) {
    return SetPlcFromIds(static_cast<std::uint8_t>(status.DriverManufacturerId()),
                         static_cast<std::uint8_t>(status.DriverModelId()));
}

// ReadTagEntries appends to tags_.panel, so the list must be empty on entry. The clear after
// TakeTagList leaves it that way for the next port's panel.
bool TVQPanelRead::ReadPanel(TVQLinkSteps& link) {
    TVQPlcAttributes& attributes = report_.Project().Attributes();
    if (!ReadSystemAttributes(link) || !ReadMessages(link) || !ReadTagTable(link, attributes, false) ||
        !ReadPlcAttributes(link, attributes) || !RebuildTagTexts(tags_.panel)) {
        return false;
    }
    report_.CurrentPanel()->TakeTagList(tags_.panel);
    tags_.panel.clear();
    report_.PostStep(Steps::kStepDeviceDone);
    return true;
}

bool TVQPanelRead::ReadSystemAttributes(TVQLinkSteps& link) {
    report_.Note("Read Sys Attr");
    report_.PostStep(Steps::kStepReadSysAttrStart);
    if (report_.IsCancelled()) return false;
    TVQReadSysAttrCmd command;
    const std::unique_ptr<TVQSysAttrResp> attributes = link.Exchange<TVQSysAttrResp>(command);
    if (!attributes) return false;
    attributes->DecodeInto(*report_.CurrentPanel());
    report_.SetPercent(kSystemAttributesPercent);
    return true;
}

bool TVQPanelRead::ReadMessages(TVQLinkSteps& link) {
    report_.Note("Read Messages");
    TVQReadMsgCmd start(TVQReadRequestCmd::kPhaseStart, 0);
    // The start reply only has to arrive; its content is dropped, and the records come from the
    // slot loop.
    if (!link.Exchange<TVQMsgResp>(start)) return false;
    report_.PostStep(Steps::kStepReadMessagesStart);
    TVQPanel& panel = *report_.CurrentPanel();
    const std::int32_t firstLocal = panel.FirstLocalNumber();
    for (int slot = 0; slot < kMessageSlots; ++slot) {
        if (report_.IsCancelled()) return false;
        report_.PostProgress();
        TVQReadMsgCmd command(TVQReadRequestCmd::kPhaseContinue, slot);
        const std::unique_ptr<TVQMsgResp> message = link.Exchange<TVQMsgResp>(command);
        if (!message) return false;
        TVQMessage& record = message->Message();
        const std::int32_t number = record.Number();
        // Number 0 marks an empty slot: no message is stored, but the slot still counts as a step
        // in the progress.
        if (number != 0) {
            if (!panel.IsSetPointPanel()) {
                record.SetPlcMessage(number < firstLocal ? 1 : 0);
                // Local numbers run backwards from 256. With firstLocal 200, a device number of
                // 200 becomes 256 and 203 becomes 253, while 199 stays as it is and is marked as a
                // PLC message. Set-point panels skip this and keep their numbers.
                if (number >= firstLocal) record.SetNumber(firstLocal - number + 256);
            }
            panel.Messages().push_back(record);
            // The owner is set on the stored copy, because record belongs to the reply, which ends
            // with this pass.
            panel.Messages().back().SetPanel(&panel);
        }
        report_.SetMessage(TVQOperationReport::Format("Reading message %d...", slot));
        report_.PostStep(Steps::kStepMessageSlot);
    }
    report_.SetPercent(kMessagesPercent);
    report_.PostStep(Steps::kStepMessagesDone);
    return true;
}

// Always returns false, so that a caller can report the failure and return in one statement.
bool TVQPanelRead::FailRebuild() {
    const std::string text = S::Text(S::kRebuildFailed);
    MessageBox(text);
    report_.ReportError(text);
    return false;
}

bool TVQPanelRead::ReadTagEntries(std::span<const std::uint8_t> table, bool positionForm, TVQTagList& into) {
    const std::optional<TVQTagTableFormat::Table> parsed = TVQTagTableFormat::Parse(table, positionForm);
    if (!parsed) return FailRebuild();
    for (const TVQTagTableFormat::Entry& entry : parsed->entries) {
        TVQTag tag(&report_.Project());
        tag.AddressInfo().SetAccess(entry.access);
        tag.SetValueType(entry.valueType);
        if (positionForm) {
            // The sign is tested before the cast, which would turn a negative position into a huge
            // index. With 40 multiplexer tags, positions 0 to 39 pass and 40 fails the read.
            if (entry.position < 0 || static_cast<std::size_t>(entry.position) >= tags_.mux.size())
                return FailRebuild();
            // Only the encoded address comes from the multiplexer's tag; access and value type
            // stay those of the panel's own entry.
            const TVQAddressInfo& source = tags_.mux[static_cast<std::size_t>(entry.position)].AddressInfo();
            tag.AddressInfo().SetEncoded(source.Encoded(), source.EncodedLength());
        } else {
            tag.AddressInfo().SetEncoded(entry.encoded.data(), entry.encoded.size());
        }
        into.push_back(std::move(tag));
    }
    return true;
}

void TVQPanelRead::LearnPlcSettings() {
    // The module takes the PLC's settings (an IDEC model's address ranges, say) before it
    // rebuilds the addresses; a block without data has nothing to tell it.
    TVQProject& project = report_.Project();
    // SetPlcFromIds bound the module while the block was empty. This second bind is worth making
    // only once ReadPlcAttributes has appended data.
    if (project.Attributes().Bytes().size() > TVQPlcAttrData::kHeaderSize + 2)
        report_.RunOnWindowThread([&project] { project.BindDriver(); });
}

bool TVQPanelRead::RebuildTagTexts(TVQTagList& tags) {
    bool rebuilt = true;
    // One request for the whole list.
    const bool asked = report_.RunOnWindowThread([this, &tags, &rebuilt] {
        const TVQPlcManager manager = TVQPlcManager::ForProject(report_.Project());
        for (TVQTag& tag : tags) {
            const std::string text = manager.RebuildAddressText(tag.AddressInfo());
            // An empty text means the module could not rebuild the address. The first one ends the
            // loop, so later tags keep their old texts.
            if (text.empty()) {
                rebuilt = false;
                return;
            }
            tag.SetAddress(text);
        }
    });
    if (!asked) return false;
    // The failure is reported here, after the window-thread step has ended. When the step never
    // ran, the method returns false above without the box.
    return rebuilt || FailRebuild();
}

bool TVQPanelRead::ReadTagTable(TVQLinkSteps& link, TVQPlcAttributes& attributes, bool muxTable) {
    report_.Note("Read Tags");
    report_.PostStep(Steps::kStepReadTagsStart);
    const bool multiPanel = report_.Project().IsMultiPanel();
    const std::size_t limit = muxTable && multiPanel ? kMaxMuxTags : kMaxPanelTags;
    // Three cases follow from the two flags. A lone panel sends addresses under the panel limit,
    // the multiplexer's own table sends addresses under the limit of 1500, and a panel behind the
    // multiplexer sends positions under the panel limit.
    const bool positionForm = multiPanel && !muxTable;

    TVQReadTagCmd start(TVQReadRequestCmd::kPhaseStart, 0);
    std::unique_ptr<TVQTagResp> block = link.Exchange<TVQTagResp>(start);
    if (!block) return false;
    std::vector<std::uint8_t> table(block->Data().begin(), block->Data().end());
    constexpr std::size_t kHeader = TVQTagTableFormat::kHeaderSize;
    // The size test comes first because the count is read from bytes 0 and 1, high byte first:
    // 0x05 0xDC is 1500 and just passes for the multiplexer's table, 0x05 0xDD is 1501 and is
    // refused.
    if (table.size() < kHeader || static_cast<std::size_t>(table[0] << 8 | table[1]) > limit) {
        report_.ReportError(S::kTagsUnreadable);
        return false;
    }
    const std::uint8_t addressLength = table[TVQTagTableFormat::kAddressLengthAt];
    const std::size_t entrySize = std::size_t{addressLength} + TVQTagTableFormat::kEntryOverhead;
    bool last = block->IsLast();
    // Numbering starts at 1 because the start reply already delivered the first piece of the
    // table.
    for (int number = 1; !last; ++number) {
        if (report_.IsCancelled()) return false;
        TVQReadTagCmd command(TVQReadRequestCmd::kPhaseContinue, number);
        block = link.Exchange<TVQTagResp>(command);
        if (!block) return false;
        // A block that adds nothing and is not the last would keep the read going forever.
        if (block->Data().empty() && !block->IsLast()) {
            report_.ReportError(S::kTagsUnreadable);
            return false;
        }
        table.insert(table.end(), block->Data().begin(), block->Data().end());
        // The announced count does not limit what actually arrives, so the growing table is
        // measured too. The division drops an entry cut off at a block's end: with 8-byte entries
        // and a limit of 1500, 12007 bytes after the header pass and 12008 do not.
        if ((table.size() - kHeader) / entrySize > limit) {
            report_.ReportError(S::kTagsUnreadable);
            return false;
        }
        last = block->IsLast();
    }
    // In position form the project's encoded length belongs to the multiplexer's own table, so a
    // panel's table must not overwrite it.
    if (!positionForm) attributes.SetEncodedAddressLength(addressLength);
    if (!ReadTagEntries(table, positionForm, muxTable ? tags_.mux : tags_.panel)) return false;
    report_.PostStep(Steps::kStepTagsDone);
    return true;
}

bool TVQPanelRead::ReadPlcAttributes(TVQLinkSteps& link, TVQPlcAttributes& attributes) {
    report_.Note("Read Plc Attr");
    report_.PostStep(Steps::kStepReadPlcAttrStart);
    report_.SetPercent(kTagsPercent);
    if (report_.IsCancelled()) return false;
    TVQReadPlcAttrCmd command;
    const std::unique_ptr<TVQPlcAttrResp> plcAttributes = link.Exchange<TVQPlcAttrResp>(command);
    if (!plcAttributes) return false;
    // In a multi-panel system the reply must still arrive, but its data is dropped and the
    // project's block stays unchanged.
    if (!report_.Project().IsMultiPanel()) {
        const std::vector<std::uint8_t>& data = plcAttributes->AttributeData();
        // Appends rather than replaces, so it must run once per header set by SetPlcFromIds; a
        // second run would double the data.
        attributes.Bytes().insert(attributes.Bytes().end(), data.begin(), data.end());
        LearnPlcSettings();
    }
    report_.SetPercent(100);
    report_.PostStep(Steps::kStepReadPlcAttrDone);
    return true;
}

}  // namespace vq
