/*
 * Hands one block of the source to TVQBlockCmd under this command's own opcode, 41.
 */
#include "TVQWriteMuxPlcAttrCmd.h"

namespace vq {

TVQWriteMuxPlcAttrCmd::TVQWriteMuxPlcAttrCmd(int phase, std::span<const std::uint8_t> source, int block,
                                             std::size_t from, std::size_t to)
    : TVQBlockCmd(kOpcode, phase, source, block, from, to) {}

}  // namespace vq
