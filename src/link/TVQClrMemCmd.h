// Erases the panel's project memory.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQClrMemCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 11;
    TVQClrMemCmd();
};

}  // namespace vq
