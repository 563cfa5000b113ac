// One block of the multiplexer's PLC attribute data being read.
#pragma once

#include "TVQBlockResp.h"

namespace vq {

class TVQMuxPlcAttrResp : public TVQBlockResp {
public:
    static constexpr std::uint8_t kOpcode = 42;
    explicit TVQMuxPlcAttrResp(std::span<const std::uint8_t> frame) { Decode(frame); }
};

}  // namespace vq
