/*
 * Carries the port as the single payload byte, cut to eight bits.
 */
#include "TVQSwitchPrtCmd.h"

namespace vq {

TVQSwitchPrtCmd::TVQSwitchPrtCmd(int port) : TVQXCmd(kOpcode), port_(port) {}

bool TVQSwitchPrtCmd::Build() {
    SetLength(7);
    Frame()[5] = static_cast<std::uint8_t>(port_);
    return true;
}

}  // namespace vq
