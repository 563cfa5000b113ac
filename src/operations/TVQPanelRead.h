// Reading a project back from a panel: the device found at either speed, the project's
// PLC from the driver ids it reports, then the panel's system attributes, messages, tag
// table and PLC attributes, and the tags' address texts rebuilt by the PLC's module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/TVQPanel.h"
#include "model/TVQTag.h"

namespace vq {

class TVQLinkSteps;
class TVQMuxStatusIdResp;
class TVQOperationReport;
class TVQPlcAttributes;
class TVQStatusIdResp;
struct TVQOperationTags;

class TVQPanelRead {
public:
    // Tags a panel's table and the multiplexer's own table may hold.
    static constexpr std::size_t kMaxPanelTags = TVQPanel::kMaxPlcAddresses;
    static constexpr std::size_t kMaxMuxTags = 1500;
    // The message slots a panel is asked for, 0 to 256.
    static constexpr int kMessageSlots = 257;
    // Told after the P007 of a device that reports no PLC driver at all.
    static constexpr const char* kNoProjectText =
        "The device holds no project: it reports no PLC driver, as after a clear.";

    // Both must outlive the read.
    TVQPanelRead(TVQOperationReport& report, TVQOperationTags& tags) : report_(report), tags_(tags) {}

    // The operation: opens the link, finds the panel or the multiplexer and reads it into
    // the context's (emptied) project.
    void ReadProject();
    // The panel on the project's current port.
    bool ReadPanel(TVQLinkSteps& link);
    bool ReadSystemAttributes(TVQLinkSteps& link);
    bool ReadMessages(TVQLinkSteps& link);
    // The panel's table (by positions in the multiplexer's table behind a multiplexer) or,
    // with muxTable, the multiplexer's own table with its addresses.
    bool ReadTagTable(TVQLinkSteps& link, TVQPlcAttributes& attributes, bool muxTable);
    bool ReadPlcAttributes(TVQLinkSteps& link, TVQPlcAttributes& attributes);

    // The project's PLC from the driver ids a device reports, its module bound on the
    // window thread; P007 when no module serves them.
    bool SetPlcFromIds(std::uint8_t manufacturer, std::uint8_t model);
    bool SetPlcFromStatus(const TVQStatusIdResp& status);
    bool SetPlcFromStatus(const TVQMuxStatusIdResp& status);
    // The module bound again, on the window thread, so that it learns the PLC's settings
    // from the attributes read.
    void LearnPlcSettings();
    // The address texts of tags read back, by the PLC's module (on the window thread).
    bool RebuildTagTexts(TVQTagList& tags);

private:
    bool ReadTagEntries(std::span<const std::uint8_t> table, bool positionForm, TVQTagList& into);
    // The box and the error of a table the module cannot turn into addresses.
    bool FailRebuild();

    TVQOperationReport& report_;
    TVQOperationTags& tags_;
};

}  // namespace vq
