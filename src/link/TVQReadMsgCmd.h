// Reads one message slot of the panel.
#pragma once

#include "TVQReadRequestCmd.h"

namespace vq {

class TVQReadMsgCmd : public TVQReadRequestCmd {
public:
    static constexpr std::uint8_t kOpcode = 180;
    TVQReadMsgCmd(int phase, int index);
};

}  // namespace vq
