// How a whole source goes out in blocks: a start command, data blocks of 50 bytes with
// one-byte block numbers that wrap, and a last block with the rest.
#pragma once

#include <cstddef>
#include <vector>

namespace vq {

class TVQBlockSequence {
public:
    static constexpr std::size_t kBlockSize = 50;

    struct Block {
        int phase;         // TVQBlockCmd::kPhaseStart, kPhaseData or kPhaseLast
        int number;        // 0..255
        std::size_t from;  // first source byte
        std::size_t to;    // one past the last source byte
        bool operator==(const Block&) const = default;
    };

    // Start (block 0, no data), blocks 1, 2, ... of 50 bytes, last block with the next
    // number and the remaining length % 50 bytes (possibly none).
    static std::vector<Block> Plan(std::size_t length);
    // The multiplexer firmware form: the start command already carries bytes 0-49 and
    // the data blocks begin with the second 50 bytes. Empty for a source shorter than
    // one block, which cannot fill the start command.
    static std::vector<Block> PlanMuxFirmware(std::size_t length);
};

}  // namespace vq
