// Tells a multiplexer to run its application.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQExecExecCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 63;
    TVQExecExecCmd();
};

}  // namespace vq
