/*
 * Binds the opcode; TVQReadRequestCmd stores the arguments and builds the frame.
 */
#include "TVQReadMsgCmd.h"

namespace vq {

TVQReadMsgCmd::TVQReadMsgCmd(int phase, int index) : TVQReadRequestCmd(kOpcode, phase, index) {}

}  // namespace vq
