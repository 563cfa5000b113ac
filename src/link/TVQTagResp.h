// One block of the tag table being read.
#pragma once

#include "TVQBlockResp.h"

namespace vq {

class TVQTagResp : public TVQBlockResp {
public:
    static constexpr std::uint8_t kOpcode = 182;
    explicit TVQTagResp(std::span<const std::uint8_t> frame) { Decode(frame); }
};

}  // namespace vq
