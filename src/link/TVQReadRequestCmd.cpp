/*
 * Writes the index ahead of the phase, the reverse of the constructor's argument order, each as
 * one byte.
 */
#include "TVQReadRequestCmd.h"

namespace vq {

TVQReadRequestCmd::TVQReadRequestCmd(std::uint8_t opcode, int phase, int index)
    : TVQXCmd(opcode), phase_(phase), index_(index) {}

bool TVQReadRequestCmd::Build() {
    SetLength(8);
    Frame()[5] = static_cast<std::uint8_t>(index_);
    Frame()[6] = static_cast<std::uint8_t>(phase_);
    return true;
}

}  // namespace vq
