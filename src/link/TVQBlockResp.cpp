/*
 * Finds the data from byte 8 on and checks that a frame reaches its end.
 */
#include "TVQBlockResp.h"

#include <algorithm>

namespace vq {

std::span<const std::uint8_t> TVQBlockResp::Data() const {
    const std::size_t n = std::min<std::size_t>(At(7), kMaxFrame - 8);
    return {Bytes() + 8, n};
}

bool TVQBlockResp::IsComplete(std::span<const std::uint8_t> frame) {
    if (!Reaches(frame, 7)) return false;
    const std::size_t n = frame[7];
    // With n = 3 the data fills bytes 8 to 10, so index 10 must exist.
    return n == 0 || Reaches(frame, 7 + n);
}

}  // namespace vq
