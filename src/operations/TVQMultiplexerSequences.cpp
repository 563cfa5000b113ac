/*
 * Works a multiplexer and the panels behind it over one link by switching ports: port 0 is the
 * multiplexer itself, the ports from 1 up are panels. A full write tests the panels, builds the
 * shared tag table in tags_.mux, sends it to the multiplexer and then writes the panels, which are
 * given the same tags. A read likewise takes the multiplexer before its ports. The project's
 * current port is set before a panel on a port is checked, written or read.
 */
#include "TVQMultiplexerSequences.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "TVQDeviceCheck.h"
#include "TVQImageLoader.h"
#include "TVQLinkSteps.h"
#include "TVQMultiplexerTagTable.h"
#include "TVQOperationContext.h"
#include "TVQOperationReport.h"
#include "TVQOperationSteps.h"
#include "TVQOperationStrings.h"
#include "TVQOperationTags.h"
#include "TVQPanelInfo.h"
#include "TVQPanelRead.h"
#include "TVQPanelWrite.h"
#include "link/TVQMuxPlcAttrResp.h"
#include "link/TVQPlcAttrData.h"
#include "link/TVQReadMuxPlcAttrCmd.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQStatusIdResp.h"
#include "link/TVQWriteMuxPlcAttrCmd.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"
#include "platform/UiHost.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

using S = TVQOperationStrings;
using Steps = TVQOperationSteps;
constexpr int kPortCount = TVQPortTable::kPortCount;

int ModelOn(const TVQProject& project, int port) {
    const TVQPanel* panel = project.FindPanel(port);
    return panel != nullptr ? panel->Model() : TVQPanelModel::kNone;
}

}  // namespace

// Walks the configured ports only, up to the first that fails: with panels on 1 and 3 the line
// goes 0, 1, 3 and back to 0.
bool TVQMultiplexerSequences::TestPanels(TVQLinkSteps& link) {
    TVQProject& project = report_.Project();
    report_.Note("Testing whether all the panels configured are connected.");
    report_.Note("Switch Port 0");
    report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
    if (!link.SwitchPort(0)) return false;
    // The loop moves the project's current port before each check; this one is put back on success
    // and failure alike.
    const int startPort = project.PortTable().CurrentPort();
    bool present = true;
    for (int port = 1; port <= kPortCount && present; ++port) {
        if (!project.PortTable().HasPanel(port)) continue;
        report_.Note("Switch Port " + std::to_string(port));
        if (!link.SwitchPort(port)) {
            present = false;
            break;
        }
        project.PortTable().SetCurrentPort(port);
        report_.PostTitle(ModelOn(project, port), port);
        present = TVQDeviceCheck(report_).CheckPanel(link, S::kWrongPanelOnMux);
    }
    report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
    if (present) {
        link.SwitchPort(0);
    } else {
        link.SwitchBackAfterFailure(0);
    }
    project.PortTable().SetCurrentPort(startPort);
    return present;
}

void TVQMultiplexerSequences::BuildTagTable() {
    // Emptied first: if the request is not run, the table is left empty instead of holding that of
    // an earlier operation.
    tags_.mux.clear();
    TVQProject& project = report_.Project();
    report_.RunOnWindowThread([this, &project] {
        const TVQPlcManager manager = TVQPlcManager::ForProject(project);
        TVQMultiplexerTagTable::Compare compare = [&manager](const std::uint8_t* a, const std::uint8_t* b) {
            return manager.CompareAddresses(a, b);
        };
        // Without the module's comparison every pair is equal: said once, not per pair.
        bool told = false;
        if (!manager.CanCompareAddresses()) {
            // The flag is captured by reference because std::function may copy the lambda, and a
            // copy with its own flag would speak again. The first pair still goes to
            // CompareAddresses for its message; the answer 0 keeps the tags in the panels' order.
            compare = [&manager, &told](const std::uint8_t* a, const std::uint8_t* b) {
                if (!told) manager.CompareAddresses(a, b);
                told = true;
                return 0;
            };
        }
        tags_.mux = TVQMultiplexerTagTable::Build(project.Panels(), compare);
    });
}

// Nothing is cleared until every configured panel has answered, and the tag table is built before
// it is sent. From then on it must stay unchanged until the last panel is written, since the
// panels refer to its entries by position.
bool TVQMultiplexerSequences::WriteMultiPanelSystem(TVQLinkSteps& link) {
    TVQProject& project = report_.Project();
    const int startPort = project.PortTable().CurrentPort();
    // The project is the document's: its current port goes back however the write ends.
    struct RestorePort {
        TVQProject& project;
        int port;
        ~RestorePort() { project.PortTable().SetCurrentPort(port); }
    } restore{project, startPort};

    if (!TestPanels(link)) return false;
    BuildTagTable();
    report_.Note("Writing to Multiplexer");
    if (!WriteMultiplexer(link)) return false;
    TVQPanelWrite panels(report_, tags_);
    for (int port = 1; port <= kPortCount; ++port) {
        if (!project.PortTable().HasPanel(port)) continue;
        report_.Note("Switch Port " + std::to_string(port));
        if (!link.SwitchPort(port)) return false;
        project.PortTable().SetCurrentPort(port);
        const int model = ModelOn(project, port);
        report_.PostTitle(model, port);
        report_.Note("Writing to " + TVQPanelModel::Name(model));
        if (!panels.WritePanel(link)) {
            report_.SetCurrentPort(0);
            report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
            link.SwitchBackAfterFailure(0);
            return false;
        }
    }
    project.PortTable().SetCurrentPort(startPort);
    report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
    // Comes before success is declared, so that a switch that fails here still fails the write.
    if (!link.SwitchPort(0)) return false;
    if (report_.Succeed(Steps::kStepWriteFinished)) return true;
    // Cancelled after the last look at the flag: cleared again as at any other step.
    link.CancelCleanup();
    return false;
}

bool TVQMultiplexerSequences::WriteMultiplexer(TVQLinkSteps& link) {
    report_.PostTitle(TVQPanelModel::kMultiplexer, report_.CurrentPort());
    report_.ShowStatus(S::kVerifyingPanel);
    report_.SetPercent(0);
    if (report_.IsCancelled()) return false;
    report_.Note("Switch Port 0");
    if (!link.SwitchPort(0)) return false;
    report_.Note(" Status ID");
    if (!TVQDeviceCheck(report_).CheckMultiplexer(link)) return false;
    // The driver file and the attributes are checked before the multiplexer is cleared.
    TVQPanelWrite write(report_, tags_);
    std::vector<std::uint8_t> image;
    if (!TVQImageLoader(report_).LoadDriverImage(TVQPlcManager::kMultiplexerImage, image) ||
        !write.CheckAttributesSendable(true) || !write.CheckTagsEncoded(tags_.mux))
        return false;
    report_.Note(" Clear Memory");
    if (!link.ClearMemory()) return false;
    // The memory has just been cleared and nothing written since, so a cancel here needs no second
    // clearing.
    if (report_.IsCancelled()) return false;
    TVQProgressAccount& progress = report_.Progress();
    progress.Reset();
    // One total for all three transfers lets the percentage run on from one to the next. With 2000
    // bytes of tag table, 500 of attributes and 7500 of driver image the total is 10000, so the
    // tag table ends at about 20 percent.
    progress.SetTotal(static_cast<std::int64_t>(image.size()) +
                      write.TagTableSize(static_cast<std::int64_t>(tags_.mux.size())) +
                      write.AttributeTotal());
    if (!write.WriteTagTable(link, tags_.mux, false) || !WriteMuxPlcAttributes(link) ||
        !write.LoadDriver(link, image)) {
        return false;
    }
    report_.SetPercent(100);
    report_.PostStep(Steps::kStepDeviceDone);
    return true;
}

bool TVQMultiplexerSequences::WriteMuxPlcAttributes(TVQLinkSteps& link) {
    report_.Note("Write Plc Attr");
    report_.PostStep(Steps::kStepPlcAttrStart);
    const std::optional<std::vector<std::uint8_t>> source =
        TVQPlcAttrData::TrailingCheckLE(report_.Project().Attributes().Bytes());
    if (!source) {
        report_.ReportError(TVQPanelWrite::kAttributesUnsendable);
        return false;
    }
    TVQBlockSend send = TVQBlockSend::Whole(TVQWriteMuxPlcAttrCmd::kOpcode, *source,
                                            TVQBlockSend::CancelCheck::kDataBlocksWithCleanup);
    send.after = link.CountSentBlocks();
    if (!link.SendBlocks(send)) return false;
    report_.PostStep(Steps::kStepPlcAttrDone);
    return true;
}

// The order matters: ReadMuxPlcAttributes appends to what the attributes hold by then, and the
// settings and tag texts are worked out only after both transfers have succeeded.
bool TVQMultiplexerSequences::ReadMultiplexer(TVQLinkSteps& link) {
    tags_.mux.clear();
    TVQPlcAttributes& attributes = report_.Project().Attributes();
    TVQPanelRead read(report_, tags_);
    if (!read.ReadTagTable(link, attributes, true) || !ReadMuxPlcAttributes(link, attributes)) return false;
    read.LearnPlcSettings();
    if (!read.RebuildTagTexts(tags_.mux)) return false;
    report_.PostStep(Steps::kStepDeviceDone);
    return true;
}

// Asks for block after block until one says it is the last, gathering the bytes in a local buffer.
// What is stored is a two-byte little-endian length and then the data, without the two check bytes
// that end the transfer.
bool TVQMultiplexerSequences::ReadMuxPlcAttributes(TVQLinkSteps& link, TVQPlcAttributes& attributes) {
    report_.Note("Read PLC Attributes");
    report_.PostStep(Steps::kStepPlcAttrStart);
    std::vector<std::uint8_t> collected;
    bool last = false;
    for (int number = 0; !last; ++number) {
        if (number > 0 && report_.IsCancelled()) return false;
        TVQReadMuxPlcAttrCmd command(
            number == 0 ? TVQReadRequestCmd::kPhaseStart : TVQReadRequestCmd::kPhaseContinue, number);
        const std::unique_ptr<TVQMuxPlcAttrResp> block = link.Exchange<TVQMuxPlcAttrResp>(command);
        if (!block) return false;
        last = block->IsLast();
        const std::span<const std::uint8_t> data = block->Data();
        // The count, without the trailing check in the last block, never beyond the data.
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(block->Count()), data.size());
        // A count of 40 in the last block leaves 38. Taking off min(n, 2) keeps a count of 0 or 1
        // from wrapping below zero.
        n = last ? n - std::min<std::size_t>(n, 2) : n;
        std::size_t from = 0;
        if (number == 0) {
            if (data.size() < 2) {
                report_.ReportReplyFailure(block.get());
                return false;
            }
            // The received length includes the trailing check, the stored one does not. Bytes 0A
            // 01 give 0x010A, which is 266; less 2 that is 264, stored as 08 01.
            const int length = (data[0] | data[1] << 8) - 2;
            collected.push_back(static_cast<std::uint8_t>(length));
            collected.push_back(static_cast<std::uint8_t>(length >> 8));
            from = 2;
        } else if (data.empty() && !last) {
            // Nothing new and not the end: the read would never finish.
            report_.ReportReplyFailure(block.get());
            return false;
        }
        // A single block with a count of 2 gives n = 0 and from = 2; without this test the range
        // would run backwards.
        if (n > from)
            collected.insert(collected.end(), data.begin() + static_cast<long>(from),
                             data.begin() + static_cast<long>(n));
        // Checked after each block, so the buffer passes the limit by one block at most. The two
        // length bytes count towards it.
        if (collected.size() > static_cast<std::size_t>(TVQPlcAttributes::kMaxBytes)) {
            report_.ReportReplyFailure(block.get());
            return false;
        }
    }
    // Added only when the whole transfer has arrived: a cancel or a bad block leaves the
    // attributes as this method found them.
    attributes.Bytes().insert(attributes.Bytes().end(), collected.begin(), collected.end());
    report_.PostStep(Steps::kStepPlcAttrDone);
    return true;
}

// Goes by what answers on the line, not by the project's port table: every port is tried, and a
// panel that answers with a model is added and read.
bool TVQMultiplexerSequences::ReadMultiplexerPorts(TVQLinkSteps& link) {
    TVQProject& project = report_.Project();
    TVQOperationContext& context = report_.Context();
    TVQPanelRead read(report_, tags_);
    for (int port = 1; port <= kPortCount; ++port) {
        context.SetPort(port);
        report_.PostTitle(context.TitleModel(), port);
        report_.Note("Switch Port " + std::to_string(port));
        if (!link.SwitchPort(port)) return false;
        report_.Note("Status Id");
        TVQStatusIdCmd command;
        // A port without a panel is passed over.
        const std::unique_ptr<TVQStatusIdResp> status = link.Ask<TVQStatusIdResp>(command);
        if (!status) continue;
        const int model = status->ModelCode();
        if (model == TVQPanelModel::kNone) {
            MessageBox(TVQOperationReport::kErrorPrefix + TVQOperationReport::PortPart(port) +
                           S::Text(S::kInvalidDevice),
                       "", MB_ICONSTOP);
            continue;
        }
        // Looked at before the panel is added, so a cancel here leaves no unread panel for this
        // port.
        if (report_.IsCancelled()) return false;
        // ReadPanel is given only the link, so the port, the panel and its model are entered in
        // the project before it runs.
        project.PortTable().SetCurrentPort(port);
        project.AddPanel(model).SetPort(port);
        project.PortTable().SetEntry(port, model);
        report_.PostTitle(model, port);
        if (!read.ReadPanel(link)) {
            link.SwitchBackAfterFailure(0);
            return false;
        }
    }
    report_.PostTitle(TVQPanelModel::kMultiplexer, 0);
    return link.SwitchPort(0);
}

// Only the multiplexer itself has to clear. A port that does not switch or clear is passed over
// and the next one tried, so true does not mean that every panel was cleared.
bool TVQMultiplexerSequences::ClearMultiplexerSystem(TVQLinkSteps& link) {
    if (!link.SwitchPort(0) || !link.ClearMemory()) return false;
    for (int port = 1; port <= kPortCount; ++port) {
        if (link.SwitchPort(port)) link.ClearMemory();
    }
    return link.SwitchPort(0);
}

bool TVQMultiplexerSequences::ReadPortInformation(TVQLinkSteps& link, TVQPanelInfo& info) {
    const int port = report_.Project().PortTable().CurrentPort();
    if (!link.SwitchPort(0)) return false;
    bool shown = false;
    std::unique_ptr<TVQStatusIdResp> status;
    // The status is filled by CheckPanel and used only when both steps succeed; otherwise info
    // stays as the caller passed it.
    if (link.SwitchPort(port) && TVQDeviceCheck(report_).CheckPanel(link, S::kWrongPanel, &status)) {
        info = TVQPanelInfo::FromPanel(*status, report_.Environment().catalogue, true);
        shown = true;
    }
    if (shown) {
        link.SwitchPort(0);
    } else {
        link.SwitchBackAfterFailure(0);
    }
    return shown;
}

}  // namespace vq
