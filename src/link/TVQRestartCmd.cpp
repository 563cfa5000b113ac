/*
 * Consists of an opcode alone, built by TVQNoDataCmd.
 */
#include "TVQRestartCmd.h"

namespace vq {

TVQRestartCmd::TVQRestartCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
