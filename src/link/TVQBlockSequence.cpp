/*
 * Cuts a length into consecutive byte ranges with phases and numbers, without touching the bytes.
 * Both plans share one loop and differ in what the start entry carries.
 */
#include "TVQBlockSequence.h"

#include "TVQBlockCmd.h"

namespace vq {

namespace {

// Data blocks from `from` on, numbered from 1, then the last block.
void AppendBlocks(std::vector<TVQBlockSequence::Block>& plan, std::size_t from, std::size_t length) {
    const std::size_t size = TVQBlockSequence::kBlockSize;
    int number = 1;
    // Needs from <= length, or the unsigned difference wraps. An exact multiple still gets an
    // empty last block: 100 bytes give blocks 1 and 2, then block 3 with from = to = 100.
    while (length - from >= size) {
        plan.push_back({TVQBlockCmd::kPhaseData, number, from, from + size});
        from += size;
        // Block 255 is followed by 0, the start command's number.
        number = (number + 1) & 0xFF;
    }
    plan.push_back({TVQBlockCmd::kPhaseLast, number, from, length});
}

}  // namespace

std::vector<TVQBlockSequence::Block> TVQBlockSequence::Plan(std::size_t length) {
    std::vector<Block> plan;
    plan.reserve(length / kBlockSize + 2);
    plan.push_back({TVQBlockCmd::kPhaseStart, 0, 0, 0});
    AppendBlocks(plan, 0, length);
    return plan;
}

std::vector<TVQBlockSequence::Block> TVQBlockSequence::PlanMuxFirmware(std::size_t length) {
    std::vector<Block> plan;
    if (length < kBlockSize) return plan;
    plan.reserve(length / kBlockSize + 1);
    plan.push_back({TVQBlockCmd::kPhaseStart, 0, 0, kBlockSize});
    AppendBlocks(plan, kBlockSize, length);
    return plan;
}

}  // namespace vq
