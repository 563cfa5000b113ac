// Reads one block of the panel's tag table.
#pragma once

#include "TVQReadRequestCmd.h"

namespace vq {

class TVQReadTagCmd : public TVQReadRequestCmd {
public:
    static constexpr std::uint8_t kOpcode = 182;
    TVQReadTagCmd(int phase, int index);
};

}  // namespace vq
