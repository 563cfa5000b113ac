/*
 * Needs no arguments, so TVQNoDataCmd builds the whole frame.
 */
#include "TVQStatusIdCmd.h"

namespace vq {

TVQStatusIdCmd::TVQStatusIdCmd() : TVQNoDataCmd(kOpcode) {}

}  // namespace vq
