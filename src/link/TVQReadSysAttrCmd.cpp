/*
 * Hands its opcode to TVQNoDataCmd and adds no payload.
 */
#include "TVQReadSysAttrCmd.h"

namespace vq {

TVQReadSysAttrCmd::TVQReadSysAttrCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
