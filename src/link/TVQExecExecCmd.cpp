/*
 * Supplies opcode 63 to TVQNoDataCmd and adds nothing else.
 */
#include "TVQExecExecCmd.h"

namespace vq {

TVQExecExecCmd::TVQExecExecCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
