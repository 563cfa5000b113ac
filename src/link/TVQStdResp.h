// The acknowledgement: byte 6 is the result code, 0 for success.
#pragma once

#include "TVQXResp.h"

namespace vq {

class TVQStdResp : public TVQXResp {
public:
    static constexpr std::uint8_t kOpcode = 0;

    explicit TVQStdResp(std::span<const std::uint8_t> frame) { Decode(frame); }

    int ResultCode() const { return At(6); }
    static bool IsComplete(std::span<const std::uint8_t> frame) { return Reaches(frame, 6); }
};

}  // namespace vq
