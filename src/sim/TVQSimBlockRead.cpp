/*
 * Cuts a byte string into numbered reply blocks, one block per request. Serve checks the phase
 * first, then the block number, and builds the payload last, so a refusal carries only a code. A
 * phase 1 request for block 0 sets started_, which phase 0 requests need until Reset clears it.
 */
#include "TVQSimBlockRead.h"

#include <algorithm>

namespace vq {

namespace {
constexpr std::uint8_t kStartDumpNotRequested = 5;
constexpr std::uint8_t kInvalidByte = 24;
}  // namespace

// Rounds up, and an empty source still counts as one block, so it is answered with a flagged block
// of zero data bytes.
std::size_t TVQSimBlockRead::BlockCount(std::size_t size) {
    return std::max<std::size_t>(1, (size + kBlockSize - 1) / kBlockSize);
}

TVQSimBlockRead::Reply TVQSimBlockRead::Serve(const std::vector<std::uint8_t>& source, std::uint8_t block,
                                              std::uint8_t phase) {
    Reply reply;
    if (phase == 1) {
        if (block != 0) {
            reply.code = kInvalidByte;
            return reply;
        }
        started_ = true;
    } else if (phase != 0) {
        reply.code = kInvalidByte;
        return reply;
    } else if (!started_) {
        reply.code = kStartDumpNotRequested;
        return reply;
    }
    const std::size_t size = source.size();
    const std::size_t count = BlockCount(size);
    if (block >= count) {
        reply.code = kInvalidByte;
        return reply;
    }
    std::size_t lastBegin = (count - 1) * kBlockSize;
    // A short last block borrows bytes from the one before: 120 bytes with minLast_ 30 go out as
    // 50, 40 and 30.
    if (count > 1 && size - lastBegin < minLast_) {
        lastBegin = size - minLast_;
    }
    const bool last = block == count - 1;
    const std::size_t begin = last ? lastBegin : block * kBlockSize;
    const std::size_t end = last ? size : std::min((block + 1) * kBlockSize, lastBegin);
    reply.payload.assign(3 + end - begin, 0);
    reply.payload[0] = block;
    reply.payload[1] = last ? kLastFlag : 0;
    reply.payload[2] = static_cast<std::uint8_t>(end - begin);
    std::copy(source.begin() + static_cast<std::ptrdiff_t>(begin),
              source.begin() + static_cast<std::ptrdiff_t>(end), reply.payload.begin() + 3);
    return reply;
}

}  // namespace vq
