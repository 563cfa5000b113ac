/*
 * Serves reads from a fixed byte string and accepts every setting and write.
 */
#include "FuzzMemoryTransport.h"

namespace vq::fuzz {

bool FuzzMemoryTransport::SetTimeouts(const TVQTimeouts& timeouts) {
    (void)timeouts;
    return true;
}

bool FuzzMemoryTransport::SetLine(std::uint32_t baud) {
    (void)baud;
    return true;
}

bool FuzzMemoryTransport::Write(const std::uint8_t* data, std::size_t n) {
    (void)data;
    (void)n;
    // Counted so that a caller can tell a resend from a single send.
    ++sends_;
    return true;
}

int FuzzMemoryTransport::ReadByte() {
    if (next_ >= bytes_.size()) return -1;
    return bytes_[next_++];
}

}  // namespace vq::fuzz
