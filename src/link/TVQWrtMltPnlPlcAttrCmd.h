// Sends the PLC attribute data to a panel behind a multiplexer, with the check
// leading the data.
#pragma once

#include <span>

#include "TVQWritePlcAttrCmd.h"

namespace vq {

class TVQPlcAttributes;

class TVQWrtMltPnlPlcAttrCmd : public TVQWritePlcAttrCmd {
public:
    // The attribute bytes (32-byte header, then the attribute data) must outlive the
    // command.
    explicit TVQWrtMltPnlPlcAttrCmd(std::span<const std::uint8_t> attributeBytes);
    // The project's attribute block, which must outlive the command.
    explicit TVQWrtMltPnlPlcAttrCmd(const TVQPlcAttributes& attributes);
};

}  // namespace vq
