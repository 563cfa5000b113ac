/*
 * Supplies opcode 11 to TVQNoDataCmd and adds nothing else.
 */
#include "TVQClrMemCmd.h"

namespace vq {

TVQClrMemCmd::TVQClrMemCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
