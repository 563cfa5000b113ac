// Asks a panel or multiplexer for its identification.
#pragma once

#include "TVQNoDataCmd.h"

namespace vq {

class TVQStatusIdCmd : public TVQNoDataCmd {
public:
    static constexpr std::uint8_t kOpcode = 18;
    TVQStatusIdCmd();
};

}  // namespace vq
