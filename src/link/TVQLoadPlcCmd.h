// One block of a panel-side PLC driver image.
#pragma once

#include "TVQBlockCmd.h"

namespace vq {

class TVQLoadPlcCmd : public TVQBlockCmd {
public:
    static constexpr std::uint8_t kOpcode = 186;
    TVQLoadPlcCmd(int phase, std::span<const std::uint8_t> source, int block, std::size_t from,
                  std::size_t to);
};

}  // namespace vq
