/*
 * Supplies only the opcode, as TVQReadRequestCmd does the building.
 */
#include "TVQReadMuxPlcAttrCmd.h"

namespace vq {

TVQReadMuxPlcAttrCmd::TVQReadMuxPlcAttrCmd(int phase, int index) : TVQReadRequestCmd(kOpcode, phase, index) {}

}  // namespace vq
