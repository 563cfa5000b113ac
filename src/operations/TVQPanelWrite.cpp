/*
 * Sends a project to a lone panel, or hands a multi-panel project to the multiplexer sequences.
 * WritePanel gathers and checks what it needs, then clears the device's memory and sends messages,
 * tag table, system attributes, driver and PLC attributes in that order. The progress total is set
 * right after the clear, and the sending steps add their bytes to the account as they go. A cancel
 * before the clear simply returns, while the checks made during sending also run the link's
 * clean-up. The tag lists in tags_ are shared with the multiplexer sequences.
 */
#include "TVQPanelWrite.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "TVQDeviceCheck.h"
#include "TVQImageLoader.h"
#include "TVQLinkSteps.h"
#include "TVQMultiplexerSequences.h"
#include "TVQOperationContext.h"
#include "TVQOperationReport.h"
#include "TVQOperationSteps.h"
#include "TVQOperationStrings.h"
#include "TVQOperationTags.h"
#include "link/TVQBlockCmd.h"
#include "link/TVQLoadPlcCmd.h"
#include "link/TVQPlcAttrData.h"
#include "link/TVQTagTableFormat.h"
#include "link/TVQWriteMsgCmd.h"
#include "link/TVQWritePlcAttrCmd.h"
#include "link/TVQWriteSysAttrCmd.h"
#include "link/TVQWriteTagCmd.h"
#include "link/TVQWrtMltPnlPlcAttrCmd.h"
#include "link/TVQXComm.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPanelModel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"
#include "plchost/TVQPlcManager.h"

namespace vq {

namespace {

using S = TVQOperationStrings;
using Steps = TVQOperationSteps;
using Block = TVQBlockSend::Block;

// The system messages every panel gets after its own messages.
struct SystemMessage {
    std::int32_t number;
    const char* text;
    // Marks the text that gets an entry field for data 1 and a maximum above zero.
    bool password;
};
// The numbers begin right above 256, the last slot that TVQPanelRead asks for.
constexpr SystemMessage kSystemMessages[] = {
    {257, "READ ONLY VALUE", false}, {258, "INVALID", false},    {259, "PASSWORD=", true},
    {260, "ERROR MESSAGE", false},   {261, "SETUP MODE", false}, {262, "NO DATA SET", false},
    {263, "OUT OF RANGE", false},
};
// WritePanel works out the progress total from this count, so a message added to the table must
// change the constant as well.
static_assert(std::size(kSystemMessages) == TVQPanelWrite::kSystemMessageCount);
constexpr int kPasswordCells = 10;
constexpr std::int32_t kSetPointPasswordMaximum = 99999999;
constexpr std::int32_t kPasswordMaximum = 65535;

}  // namespace

void TVQPanelWrite::WriteProject() {
    const TVQOperationContext& context = report_.Context();
    context.Environment().PrepareWrite(context.PortName(), report_.Project());
    std::unique_ptr<TVQXComm> comm = TVQLinkSteps::Open(report_);
    if (!comm) return;
    TVQLinkSteps link(report_, *comm);
    TVQProject& project = report_.Project();
    if (project.IsMultiPanel()) {
        // The sequences take over the whole write here, including its ending; the lines below
        // serve a lone panel only.
        TVQMultiplexerSequences(report_, tags_).WriteMultiPanelSystem(link);
        return;
    }
    project.PortTable().SetCurrentPort(1);
    const TVQPanel* panel = project.FindPanel(1);
    report_.PostTitle(panel != nullptr ? panel->Model() : TVQPanelModel::kNone, 0);
    // A cancel after the last step's look at the flag still clears the panel.
    if (WritePanel(link) && !report_.Succeed(Steps::kStepWriteFinished)) link.CancelCleanup();
}

// The test has to match the command that will carry the block. WritePlcAttributes chooses between
// the same two commands by IsMultiPanel, so a change to either choice belongs in both. The
// multiplexer's own block is accepted when its trailing check can be read.
bool TVQPanelWrite::CheckAttributesSendable(bool multiplexer) {
    const TVQProject& project = report_.Project();
    const std::vector<std::uint8_t>& bytes = project.Attributes().Bytes();
    bool sendable = false;
    if (multiplexer) {
        sendable = TVQPlcAttrData::TrailingCheckLE(bytes).has_value();
    } else if (project.IsMultiPanel()) {
        sendable = TVQWrtMltPnlPlcAttrCmd::Fits(bytes);
    } else {
        sendable = TVQWritePlcAttrCmd::Fits(bytes);
    }
    if (!sendable) report_.ReportError(kAttributesUnsendable);
    return sendable;
}

bool TVQPanelWrite::CheckTagsEncoded(const TVQTagList& tags) {
    // A negative length becomes 0 before the cast; otherwise it would turn into a huge size that
    // no address could reach.
    const auto length =
        static_cast<std::size_t>(std::max(0, report_.Project().Attributes().EncodedAddressLength()));
    for (const TVQTag& tag : tags) {
        // Longer encodings pass and shorter ones do not: with a length of 4, an address of 3 bytes
        // is refused and one of 6 is accepted. With a length of 0 the tag must still have been
        // encoded.
        if (!tag.AddressInfo().HasEncoded() || tag.AddressInfo().EncodedLength() < length) {
            report_.ReportError(TVQOperationReport::Format(kUncheckedAddress, tag.Address().c_str()));
            return false;
        }
    }
    return true;
}

// Clamps the length just as WriteTagTable does, so that the estimate and the table built start
// from the same value.
std::int64_t TVQPanelWrite::TagTableSize(std::int64_t count) const {
    const auto length =
        static_cast<std::size_t>(std::max(0, report_.Project().Attributes().EncodedAddressLength()));
    return static_cast<std::int64_t>(TVQTagTableFormat::SizeFor(static_cast<std::size_t>(count), length));
}

std::int64_t TVQPanelWrite::AttributeTotal() const {
    return static_cast<std::int64_t>((report_.Project().Attributes().Bytes().size() + 2) % 256);
}

bool TVQPanelWrite::WritePanel(TVQLinkSteps& link) {
    TVQProgressAccount& progress = report_.Progress();
    report_.SetPercent(0);
    progress.Reset();
    if (report_.IsCancelled()) return false;
    // Everything the panel will receive is read and checked before the panel is touched,
    // so that a bad file or attribute block leaves its memory as it was.
    std::vector<std::uint8_t> image;
    if (!TVQImageLoader(report_).LoadDriverImage(TVQPlcManager::kHexImage, image)) return false;
    if (!CheckAttributesSendable(false)) return false;
    report_.ShowStatus(S::kVerifyingPanel);
    // A plain look at the flag is enough up to here, because nothing on the panel has changed yet.
    // After ClearMemory a cancel has to go through the link's clean-up instead.
    if (report_.IsCancelled()) return false;
    report_.Note("Status ID");
    if (!TVQDeviceCheck(report_).CheckPanel(link, S::kWrongPanel)) return false;
    TVQPanel& panel = *report_.CurrentPanel();
    panel.BuildTagList(tags_.panel);
    // Must stay ahead of ClearMemory, so that a tag without a usable address stops the write while
    // the panel still holds its old project.
    if (!CheckTagsEncoded(tags_.panel)) return false;
    report_.Note("Clear Memory");
    if (!link.ClearMemory()) return false;
    // Blank messages are not part of the total, and WriteBlankMessages does not count them either.
    // A panel with 20 messages of its own enters as 27 times kMessageBytes, the 7 system messages
    // included.
    progress.SetTotal(static_cast<std::int64_t>(image.size()) +
                      kMessageBytes * static_cast<std::int64_t>(panel.Messages().size()) +
                      kMessageBytes * kSystemMessageCount + kSystemAttributeBytes +
                      TagTableSize(panel.CountPlcAddresses()) + AttributeTotal());
    const bool positionForm = report_.Project().IsMultiPanel();
    if (!WriteMessages(link) || !WriteTagTable(link, tags_.panel, positionForm) ||
        !WriteSystemAttributes(link) || !LoadDriver(link, image) || !WritePlcAttributes(link)) {
        return false;
    }
    report_.SetPercent(100);
    report_.PostStep(Steps::kStepDeviceDone);
    tags_.panel.clear();
    return true;
}

bool TVQPanelWrite::WriteMessages(TVQLinkSteps& link) {
    report_.Note("Write Messages");
    report_.PostStep(Steps::kStepMessagesStart);
    TVQPanel& panel = *report_.CurrentPanel();
    const bool setPoint = panel.IsSetPointPanel();
    bool everyMessage = true;
    for (std::size_t i = 0; i < panel.Messages().size(); ++i) {
        // A cancel leaves the loop instead of the method, so the system messages below are still
        // sent; everyMessage then turns the result into false.
        if (link.CancelledAndCleanedUp()) {
            everyMessage = false;
            break;
        }
        report_.PostProgress();
        TVQWriteMsgCmd command(panel.Messages()[i], panel.FirstLocalNumber(), setPoint, false);
        if (!link.Acknowledged(command)) return false;
        // The blanks for the numbers after this message go out before the next one, and the
        // message is counted only when they too are acknowledged.
        if (!WriteBlankMessages(link, i)) return false;
        report_.CountSent(kMessageBytes);
    }
    if (!WriteSystemMessages(link) || !everyMessage) return false;
    report_.PostStep(Steps::kStepMessagesDone);
    return true;
}

bool TVQPanelWrite::WriteBlankMessages(TVQLinkSteps& link, std::size_t i) {
    TVQPanel& panel = *report_.CurrentPanel();
    for (const std::int32_t number : panel.BlankNumbersAfter(i)) {
        // Unlike a cancel seen in the caller's loop, this one makes WriteMessages return at once,
        // without the system messages.
        if (link.CancelledAndCleanedUp()) return false;
        TVQMessage blank(&panel);
        blank.SetNumber(number);
        TVQWriteMsgCmd command(blank, panel.FirstLocalNumber(), panel.IsSetPointPanel(), true);
        if (!link.Acknowledged(command)) return false;
    }
    return true;
}

// Looks for no cancel between its messages; a missing acknowledgement is the only thing that stops
// it.
bool TVQPanelWrite::WriteSystemMessages(TVQLinkSteps& link) {
    report_.Note("Write System Messages");
    TVQPanel& panel = *report_.CurrentPanel();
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
            // One marker character stands for each cell of the field, so "PASSWORD=" with its 9
            // characters grows to 19.
            message.SetText(message.Text() +
                            std::string(kPasswordCells, static_cast<char>(TVQMessage::kData1Marker)));
            data1.SetListIndex(0);
            message.SetSetPointEnabled(setPoint);
            // Replaces the zero set above: eight digits on a set-point panel, the largest unsigned
            // 16-bit value on the others.
            data1.SetMaximum(setPoint ? kSetPointPasswordMaximum : kPasswordMaximum);
        }
        // The panel's first local number is not passed, since the system messages keep the same
        // fixed numbers on every panel.
        TVQWriteMsgCmd command(message, TVQWriteMsgCmd::kNoFirstLocal, setPoint, false);
        if (!link.Acknowledged(command)) return false;
        report_.CountSent(kMessageBytes);
    }
    return true;
}

bool TVQPanelWrite::WriteTagTable(TVQLinkSteps& link, const TVQTagList& tags, bool positionForm) {
    report_.Note("Writing Map Data");
    const auto length =
        static_cast<std::size_t>(std::max(0, report_.Project().Attributes().EncodedAddressLength()));
    // In position form the entries refer to tags_.mux, so that list must already hold the
    // multiplexer's tags. A table that cannot be built is reported before any block is sent.
    const std::optional<std::vector<std::uint8_t>> table =
        TVQTagTableFormat::Build(tags, length, positionForm, tags_.mux);
    if (!table) {
        report_.ReportError(S::kUnknownError);
        return false;
    }
    TVQOperationContext& context = report_.Context();
    report_.SetMessage("DownLoading the tag... 0% complete");
    context.SetStep(Steps::kStepTagsStart);
    context.PostProgress();
    TVQBlockSend send = TVQBlockSend::Whole(TVQWriteTagCmd::kOpcode, *table,
                                            TVQBlockSend::CancelCheck::kAfterStartWithCleanup);
    // The percentage follows every block; only the data blocks say it.
    send.after = [this, &context](const Block& block) {
        // The start block stays out of the account. A block that is neither start nor data is
        // counted but posts no message.
        if (block.phase == TVQBlockCmd::kPhaseStart) return;
        report_.Progress().Add(TVQBlockSend::Size(block));
        context.SetPercent(report_.Progress().Percent());
        if (block.phase == TVQBlockCmd::kPhaseData) {
            report_.PostMessage(
                TVQOperationReport::Format("DownLoading the tag....%d%% complete", context.Percent()));
        }
    };
    if (!link.SendBlocks(send)) return false;
    report_.PostStep(Steps::kStepTagsDone);
    return true;
}

bool TVQPanelWrite::WriteSystemAttributes(TVQLinkSteps& link) {
    report_.Note("WriteSysAttr");
    if (link.CancelledAndCleanedUp()) return false;
    report_.PostStep(Steps::kStepSysAttrStart);
    TVQWriteSysAttrCmd command(*report_.CurrentPanel());
    // No acknowledgement is examined here, so a cancel seen beforehand is the only way this step
    // returns false.
    link.Send(command);
    report_.Progress().Add(kSystemAttributeBytes);
    report_.PostStep(Steps::kStepSysAttrDone);
    report_.UpdatePercent();
    return true;
}

// The image is borrowed from WritePanel, whose vector has to stay alive until SendBlocks returns.
bool TVQPanelWrite::LoadDriver(TVQLinkSteps& link, std::span<const std::uint8_t> image) {
    report_.Note("LoadDriver");
    report_.SetMessage("DownLoading the Driver....0% complete");
    report_.PostStep(Steps::kStepDriverStart);
    TVQBlockSend send =
        TVQBlockSend::Whole(TVQLoadPlcCmd::kOpcode, image, TVQBlockSend::CancelCheck::kDataBlocksWithCleanup);
    // Any acknowledgement will do for the driver's blocks, whatever its result code.
    send.reply = TVQBlockSend::ReplyCheck::kAnswered;
    // Adds the driver's bytes to the progress account as its blocks go out.
    send.after = link.CountSentBlocks();
    if (!link.SendBlocks(send)) return false;
    report_.PostStep(Steps::kStepDriverDone);
    return true;
}

bool TVQPanelWrite::WritePlcAttributes(TVQLinkSteps& link) {
    report_.Note("Write Plc Attr");
    if (link.CancelledAndCleanedUp()) return false;
    report_.PostStep(Steps::kStepPlcAttrStart);
    const TVQPlcAttributes& attributes = report_.Project().Attributes();
    if (report_.Project().IsMultiPanel()) {
        TVQWrtMltPnlPlcAttrCmd command(attributes);
        link.Send(command);
    } else {
        TVQWritePlcAttrCmd command(attributes);
        link.Send(command);
    }
    report_.Progress().Add(static_cast<std::int64_t>(attributes.Bytes().size()) + 2);
    // Set outright instead of being worked out from the account, so the step ends at 100 whatever
    // the bytes counted add up to.
    report_.SetPercent(100);
    report_.PostStep(Steps::kStepPlcAttrDone);
    return true;
}

}  // namespace vq
