// Reads one block of the multiplexer's PLC attribute data.
#pragma once

#include "TVQReadRequestCmd.h"

namespace vq {

class TVQReadMuxPlcAttrCmd : public TVQReadRequestCmd {
public:
    static constexpr std::uint8_t kOpcode = 42;
    TVQReadMuxPlcAttrCmd(int phase, int index);
};

}  // namespace vq
