/*
 * Keeps a zero-padded copy of a frame and checks payload offsets against its length byte.
 */
#include "TVQXResp.h"

#include <algorithm>

namespace vq {

void TVQXResp::Decode(std::span<const std::uint8_t> frame) {
    frame_.fill(0);
    std::copy_n(frame.begin(), std::min(frame.size(), frame_.size()), frame_.begin());
}

bool TVQXResp::Reaches(std::span<const std::uint8_t> frame, std::size_t last) {
    if (frame.size() < 2) return false;
    const std::size_t length = frame[1];
    // With last = 4, a length byte of 6 passes once the frame holds 7 bytes.
    return last + 2 <= length && length + 1 <= frame.size() && length < kMaxFrame;
}

}  // namespace vq
