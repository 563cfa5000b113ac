// Sends the PLC attribute data to a directly connected panel, with a trailing
// big-endian check.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "TVQXCmd.h"

namespace vq {

class TVQPlcAttributes;

class TVQWritePlcAttrCmd : public TVQXCmd {
public:
    static constexpr std::uint8_t kOpcode = 188;
    // The attribute bytes (32-byte header, then the attribute data) must outlive the
    // command.
    explicit TVQWritePlcAttrCmd(std::span<const std::uint8_t> attributeBytes);
    // The project's attribute block, which must outlive the command.
    explicit TVQWritePlcAttrCmd(const TVQPlcAttributes& attributes);

    // Whether these attribute bytes can be sent by this command: well-formed attribute
    // data of at most 247 bytes, so that the frame's length byte holds it.
    static bool Fits(std::span<const std::uint8_t> attributeBytes);

protected:
    // Where the check goes: the payload made of the attribute bytes.
    using Layout = std::optional<std::vector<std::uint8_t>> (*)(std::span<const std::uint8_t>);

    TVQWritePlcAttrCmd(std::span<const std::uint8_t> attributeBytes, Layout layout);

    bool Build() override;

private:
    std::span<const std::uint8_t> attributeBytes_;
    Layout layout_;
};

}  // namespace vq
