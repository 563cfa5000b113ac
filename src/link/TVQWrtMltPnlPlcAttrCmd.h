// Sends the PLC attribute data to a panel behind a multiplexer, with the check
// leading the data.
#pragma once

#include <span>

#include "TVQXCmd.h"

namespace vq {

class TVQPlcAttributes;

class TVQWrtMltPnlPlcAttrCmd : public TVQXCmd {
public:
    static constexpr std::uint8_t kOpcode = 188;
    // The attribute bytes (32-byte header, then the attribute data) must outlive the
    // command.
    explicit TVQWrtMltPnlPlcAttrCmd(std::span<const std::uint8_t> attributeBytes);
    // The project's attribute block, which must outlive the command.
    explicit TVQWrtMltPnlPlcAttrCmd(const TVQPlcAttributes& attributes);

    // Whether these attribute bytes can be sent by this command: well-formed attribute
    // data of at most 247 bytes, so that the frame's length byte holds it.
    static bool Fits(std::span<const std::uint8_t> attributeBytes);

protected:
    bool Build() override;

private:
    std::span<const std::uint8_t> attributeBytes_;
};

}  // namespace vq
