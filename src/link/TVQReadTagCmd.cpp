/*
 * Leaves storage and frame layout to TVQReadRequestCmd, adding the opcode.
 */
#include "TVQReadTagCmd.h"

namespace vq {

TVQReadTagCmd::TVQReadTagCmd(int phase, int index) : TVQReadRequestCmd(kOpcode, phase, index) {}

}  // namespace vq
