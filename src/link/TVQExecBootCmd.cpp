/*
 * Supplies opcode 62 to TVQNoDataCmd and adds nothing else.
 */
#include "TVQExecBootCmd.h"

namespace vq {

TVQExecBootCmd::TVQExecBootCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
