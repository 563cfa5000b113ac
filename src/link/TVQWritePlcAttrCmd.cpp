/*
 * Puts the PLC attribute data and its check into a single frame. The constructor fixes a layout
 * function, which decides where the check goes, so a derived command can change the position
 * without a Build of its own.
 */
#include "TVQWritePlcAttrCmd.h"

#include <cstring>

#include "TVQPlcAttrData.h"
#include "model/TVQPlcAttributes.h"

namespace vq {

TVQWritePlcAttrCmd::TVQWritePlcAttrCmd(std::span<const std::uint8_t> attributeBytes)
    : TVQWritePlcAttrCmd(attributeBytes, &TVQPlcAttrData::TrailingCheckBE) {}

TVQWritePlcAttrCmd::TVQWritePlcAttrCmd(const TVQPlcAttributes& attributes)
    : TVQWritePlcAttrCmd(attributes.Bytes()) {}

TVQWritePlcAttrCmd::TVQWritePlcAttrCmd(std::span<const std::uint8_t> attributeBytes, Layout layout)
    : TVQXCmd(kOpcode), attributeBytes_(attributeBytes), layout_(layout) {}

bool TVQWritePlcAttrCmd::Fits(std::span<const std::uint8_t> attributeBytes) {
    const auto data = TVQPlcAttrData::DataOf(attributeBytes);
    return data && data->size() <= TVQPlcAttrData::kMaxSingleFrame;
}

bool TVQWritePlcAttrCmd::Build() {
    if (!Fits(attributeBytes_)) return false;
    // Fits must have accepted the bytes first, because the layout's optional result is used
    // without a further test.
    const auto payload = layout_(attributeBytes_);
    std::memcpy(Frame() + 5, payload->data(), payload->size());
    // A payload of 10 bytes fills bytes 5 to 14 and gives length 16, with the checksum in bytes 15
    // and 16.
    SetLength(static_cast<std::uint8_t>(payload->size() + 6));
    return true;
}

}  // namespace vq
