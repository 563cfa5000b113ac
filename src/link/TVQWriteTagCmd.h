// One block of a panel's or the multiplexer's tag table.
#pragma once

#include "TVQBlockCmd.h"

namespace vq {

class TVQWriteTagCmd : public TVQBlockCmd {
public:
    static constexpr std::uint8_t kOpcode = 183;
    TVQWriteTagCmd(int phase, std::span<const std::uint8_t> source, int block, std::size_t from,
                   std::size_t to);
};

}  // namespace vq
