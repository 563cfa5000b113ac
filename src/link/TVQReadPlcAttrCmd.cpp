/*
 * Passes its opcode to TVQNoDataCmd, which builds the frame.
 */
#include "TVQReadPlcAttrCmd.h"

namespace vq {

TVQReadPlcAttrCmd::TVQReadPlcAttrCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
