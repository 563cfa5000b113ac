// Writing one panel's part of the project into the panel: the checks before it is
// touched, then its messages with the blank fill and the system messages, the tag table,
// the system attributes, the PLC driver image and the PLC attributes, with the progress
// counted in bytes. Also the whole write of a single-panel project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/TVQTag.h"

namespace vq {

class TVQLinkSteps;
class TVQOperationReport;
struct TVQOperationTags;

class TVQPanelWrite {
public:
    // Bytes the progress counts for one message record and the system attributes.
    static constexpr int kMessageBytes = 41;
    static constexpr int kSystemMessageCount = 7;
    static constexpr int kSystemAttributeBytes = 27;
    static constexpr const char* kAttributesUnsendable =
        "The PLC attributes of the project cannot be sent: they are damaged or longer than 247 bytes.";
    // %s: the address text.
    static constexpr const char* kUncheckedAddress =
        "The PLC address %s has not been accepted by the PLC driver; the tag table cannot be written.";

    // Both must outlive the write.
    TVQPanelWrite(TVQOperationReport& report, TVQOperationTags& tags) : report_(report), tags_(tags) {}

    // The operation: opens the link and writes the panel, or the multi-panel system.
    void WriteProject();
    // The panel on the project's current port.
    bool WritePanel(TVQLinkSteps& link);
    bool WriteMessages(TVQLinkSteps& link);
    // The blank messages between message i and the next one.
    bool WriteBlankMessages(TVQLinkSteps& link, std::size_t i);
    bool WriteSystemMessages(TVQLinkSteps& link);
    // tags in the address form, or by their positions in the multiplexer's table.
    bool WriteTagTable(TVQLinkSteps& link, const TVQTagList& tags, bool positionForm);
    bool WriteSystemAttributes(TVQLinkSteps& link);
    bool LoadDriver(TVQLinkSteps& link, std::span<const std::uint8_t> image);
    bool WritePlcAttributes(TVQLinkSteps& link);

    // The project's attribute block fits the command that will carry it (the
    // multiplexer's, or a panel's); reported otherwise.
    bool CheckAttributesSendable(bool multiplexer);
    // Every tag holds an encoded address of the project's length; reported otherwise.
    bool CheckTagsEncoded(const TVQTagList& tags);
    // The bytes the progress counts for a tag table of count tags and for the attributes.
    std::int64_t TagTableSize(std::int64_t count) const;
    std::int64_t AttributeTotal() const;

private:
    TVQOperationReport& report_;
    TVQOperationTags& tags_;
};

}  // namespace vq
