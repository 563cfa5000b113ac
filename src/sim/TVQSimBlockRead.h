// Serves a stored byte string to the host in numbered blocks of 50 bytes, the first one
// on the start request, the last one flagged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class TVQSimBlockRead {
public:
    static constexpr std::size_t kBlockSize = 50;
    static constexpr std::uint8_t kLastFlag = 0x02;

    struct Reply {
        std::uint8_t code = 0;              // non-zero: refuse with this result code
        std::vector<std::uint8_t> payload;  // block number, flags, count, data
    };

    // minLast: the smallest number of bytes the last block may hold (a reader that drops
    // a trailing check from the last block needs the whole check there).
    explicit TVQSimBlockRead(std::size_t minLast = 0) : minLast_(minLast) {}

    Reply Serve(const std::vector<std::uint8_t>& source, std::uint8_t block, std::uint8_t phase);
    // A new read must begin with a start request again.
    void Reset() { started_ = false; }

    // Number of blocks the source is served in.
    static std::size_t BlockCount(std::size_t size);

private:
    std::size_t minLast_;
    bool started_ = false;
};

}  // namespace vq
