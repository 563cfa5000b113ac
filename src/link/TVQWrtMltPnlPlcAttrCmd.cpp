/*
 * Reuses the single-frame PLC attribute command, including its opcode and size test, and changes
 * only the layout function.
 */
#include "TVQWrtMltPnlPlcAttrCmd.h"

#include "TVQPlcAttrData.h"
#include "model/TVQPlcAttributes.h"

namespace vq {

TVQWrtMltPnlPlcAttrCmd::TVQWrtMltPnlPlcAttrCmd(std::span<const std::uint8_t> attributeBytes)
    : TVQWritePlcAttrCmd(attributeBytes, &TVQPlcAttrData::LeadingCheck) {}

TVQWrtMltPnlPlcAttrCmd::TVQWrtMltPnlPlcAttrCmd(const TVQPlcAttributes& attributes)
    : TVQWrtMltPnlPlcAttrCmd(attributes.Bytes()) {}

}  // namespace vq
