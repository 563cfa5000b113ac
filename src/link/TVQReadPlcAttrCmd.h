// Asks for the stored PLC attribute data.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQReadPlcAttrCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 187;
    TVQReadPlcAttrCmd();
};

}  // namespace vq
