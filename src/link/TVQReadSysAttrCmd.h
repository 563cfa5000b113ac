// Asks for the stored system attributes.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQReadSysAttrCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 184;
    TVQReadSysAttrCmd();
};

}  // namespace vq
