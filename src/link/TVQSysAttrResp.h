// The system attributes a panel holds, in the layout TVQWriteSysAttrCmd sends.
#pragma once

#include "TVQXResp.h"

namespace vq {

class TVQPanel;

class TVQSysAttrResp : public TVQXResp {
public:
    static constexpr std::uint8_t kOpcode = 184;

    explicit TVQSysAttrResp(std::span<const std::uint8_t> frame) { Decode(frame); }
    static bool IsComplete(std::span<const std::uint8_t> frame) { return Reaches(frame, 35); }

    // Writes the list indexes (line registers up to the first one without a tag), the
    // LED modes and beeper switch, the local password, the button actions, the first
    // local message number and the two switches into the panel.
    void DecodeInto(TVQPanel& panel) const;

    std::int32_t FirstLocalNumber() const;
};

}  // namespace vq
