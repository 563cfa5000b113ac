// What makes two projects unequal, as readable lines: which panel, which message, which
// field, with both values (the one on the PC first). It looks at exactly what project
// equality looks at, so it lists something whenever the projects differ; secrets such
// as the local password are named, never shown. PLC messages are paired by their number,
// local entries by their place in the tree (the longest run of entries alike on both
// sides stays paired), so one message missing or added is one line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq {

class TVQMessage;
class TVQPanel;
class TVQPlcAttributes;
class TVQProject;
class TVQReadWriteTag;
class TVQTag;

class TVQProjectDiff {
public:
    // Empty when the projects are equal.
    static std::vector<std::string> Differences(const TVQProject& pc, const TVQProject& device);

    // A message text with its marker bytes and other unprintable bytes made visible.
    static std::string VisibleText(const std::string& text);
    // How the lines name a panel ("Port 1", in a single-panel system too) and a message
    // ("message 5", "local message 256"); the pre-flight check names them alike.
    static std::string PanelName(const TVQPanel& panel);
    static std::string MessageName(const TVQMessage& message);

private:
    using Lines = std::vector<std::string>;

    static void CompareAttributes(const TVQPlcAttributes& pc, const TVQPlcAttributes& device, Lines& out);
    static void ComparePanel(const TVQPanel& pc, const TVQPanel& device, Lines& out);
    using Entries = std::vector<const TVQMessage*>;

    static void CompareMessages(const TVQPanel& pc, const TVQPanel& device, const std::string& where,
                                Lines& out);
    static void ComparePlcMessages(const Entries& pc, const Entries& device, const std::string& where,
                                   Lines& out);
    static void CompareLocalEntries(const Entries& pc, const Entries& device, const std::string& where,
                                    Lines& out);
    // The pairs of positions (pc, device) of the longest run of local entries alike but
    // for their numbers, in order.
    static std::vector<std::pair<std::size_t, std::size_t>> AlikeEntries(const Entries& pc,
                                                                         const Entries& device);
    static bool AlikeButForNumber(const TVQMessage& pc, const TVQMessage& device);
    // A local entry's number follows its place: compared only where the places match.
    static void CompareMessage(const TVQMessage& pc, const TVQMessage& device, const std::string& where,
                               Lines& out, bool compareNumber = true);
    static void AddMissing(Lines& out, const std::string& where, const TVQMessage& message, bool onPc);
    static void CompareData1(const TVQReadWriteTag& pc, const TVQReadWriteTag& device,
                             const std::string& where, Lines& out);
    static void CompareTag(const TVQTag& pc, const TVQTag& device, const std::string& where, Lines& out);
    static void CompareSettings(const TVQPanel& pc, const TVQPanel& device, const std::string& where,
                                Lines& out);

    static void Add(Lines& out, const std::string& where, const std::string& field, const std::string& pc,
                    const std::string& device);
    static std::string Flag(bool on);
    static std::string AddressText(const TVQTag& tag);
};

}  // namespace vq
