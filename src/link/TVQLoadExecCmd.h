// One block of a firmware image.
#pragma once

#include "TVQBlockCmd.h"

namespace vq {

class TVQLoadExecCmd : public TVQBlockCmd {
public:
    static constexpr std::uint8_t kOpcode = 189;
    TVQLoadExecCmd(int phase, std::span<const std::uint8_t> source, int block, std::size_t from,
                   std::size_t to);
};

}  // namespace vq
