#include "TVQWrtMltPnlPlcAttrCmd.h"

#include <cstring>

#include "TVQPlcAttrData.h"
#include "TVQWritePlcAttrCmd.h"
#include "model/TVQPlcAttributes.h"

namespace vq {

TVQWrtMltPnlPlcAttrCmd::TVQWrtMltPnlPlcAttrCmd(std::span<const std::uint8_t> attributeBytes)
    : TVQXCmd(kOpcode), attributeBytes_(attributeBytes) {}

TVQWrtMltPnlPlcAttrCmd::TVQWrtMltPnlPlcAttrCmd(const TVQPlcAttributes& attributes)
    : TVQXCmd(kOpcode), attributeBytes_(attributes.Bytes()) {}

bool TVQWrtMltPnlPlcAttrCmd::Fits(std::span<const std::uint8_t> attributeBytes) {
    return TVQWritePlcAttrCmd::Fits(attributeBytes);
}

bool TVQWrtMltPnlPlcAttrCmd::Build() {
    if (!Fits(attributeBytes_)) return false;
    const auto payload = TVQPlcAttrData::LeadingCheck(attributeBytes_);
    std::memcpy(Frame() + 5, payload->data(), payload->size());
    SetLength(static_cast<std::uint8_t>(payload->size() + 6));
    return true;
}

}  // namespace vq
