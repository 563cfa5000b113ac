// Restarts the device.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQRestartCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 190;
    TVQRestartCmd();
};

}  // namespace vq
