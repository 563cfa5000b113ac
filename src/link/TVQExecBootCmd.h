// Tells a multiplexer to run its boot loader.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQExecBootCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 62;
    TVQExecBootCmd();
};

}  // namespace vq
