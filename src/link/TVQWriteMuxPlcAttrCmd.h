// One block of the multiplexer's PLC attribute data.
#pragma once

#include "TVQBlockCmd.h"

namespace vq {

class TVQWriteMuxPlcAttrCmd : public TVQBlockCmd {
public:
    static constexpr std::uint8_t kOpcode = 41;
    TVQWriteMuxPlcAttrCmd(int phase, std::span<const std::uint8_t> source, int block, std::size_t from,
                          std::size_t to);
};

}  // namespace vq
