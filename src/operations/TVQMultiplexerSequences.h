// The sequences of a multi-panel system, through the multiplexer's port switch: the test
// that every configured panel is connected, the write (multiplexer first, with the tag
// table of all panels, then each panel), the read of the multiplexer and the panels on
// its ports, clearing the whole system, and the information of one panel behind it.
#pragma once

namespace vq {

class TVQLinkSteps;
class TVQOperationReport;
class TVQPlcAttributes;
struct TVQOperationTags;
struct TVQPanelInfo;

class TVQMultiplexerSequences {
public:
    // Both must outlive the sequences.
    TVQMultiplexerSequences(TVQOperationReport& report, TVQOperationTags& tags)
        : report_(report), tags_(tags) {}

    // Every configured panel answers as its model; the multiplexer is left on port 0 and
    // the project's current port as it was.
    bool TestPanels(TVQLinkSteps& link);
    // The multiplexer's tag table from every panel, ordered by the PLC's module on the
    // window thread (one request for the whole sort).
    void BuildTagTable();
    bool WriteMultiPanelSystem(TVQLinkSteps& link);
    bool WriteMultiplexer(TVQLinkSteps& link);
    bool WriteMuxPlcAttributes(TVQLinkSteps& link);
    bool ReadMultiplexer(TVQLinkSteps& link);
    bool ReadMuxPlcAttributes(TVQLinkSteps& link, TVQPlcAttributes& attributes);
    // The panels on ports 1-5 after the multiplexer has been read.
    bool ReadMultiplexerPorts(TVQLinkSteps& link);
    bool ClearMultiplexerSystem(TVQLinkSteps& link);
    // The panel on the project's current port.
    bool ReadPortInformation(TVQLinkSteps& link, TVQPanelInfo& info);

private:
    TVQOperationReport& report_;
    TVQOperationTags& tags_;
};

}  // namespace vq
