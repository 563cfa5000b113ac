// One block transfer as an operation sends it (TVQLinkSteps::SendBlocks): what goes out,
// in which blocks, and the ways the transfers differ — where a cancel is looked for and
// what it does, whether a reply must be an acknowledgement with code 0 or any
// acknowledgement, and what the operation posts around each block.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "link/TVQBlockSequence.h"

namespace vq {

struct TVQBlockSend {
    using Block = TVQBlockSequence::Block;

    enum class CancelCheck {
        // Before every block, the start included; a cancel ends the transfer quietly
        // (the firmware upgrades).
        kEveryBlockQuietly,
        // Before the data blocks and the last; a cancel clears the panel again first
        // (the tag table).
        kAfterStartWithCleanup,
        // Before the data blocks only; a cancel clears the panel again first (the driver
        // image, the multiplexer's PLC attributes).
        kDataBlocksWithCleanup,
    };
    enum class ReplyCheck {
        kAcknowledged,  // an acknowledgement with result code 0, else its failure reported
        kAnswered,      // any acknowledgement, else its failure reported
    };

    std::uint8_t opcode = 0;
    // Must outlive the transfer.
    std::span<const std::uint8_t> source;
    std::vector<Block> plan;
    CancelCheck cancel = CancelCheck::kEveryBlockQuietly;
    ReplyCheck reply = ReplyCheck::kAcknowledged;
    // Before a block, ahead of its cancel check.
    std::function<void(const Block&)> before;
    // After a block's reply has been accepted.
    std::function<void(const Block&)> after;

    // The whole source in the blocks of TVQBlockSequence::Plan, acknowledged with code 0.
    static TVQBlockSend Whole(std::uint8_t opcode, std::span<const std::uint8_t> source, CancelCheck cancel) {
        TVQBlockSend send;
        send.opcode = opcode;
        send.source = source;
        send.plan = TVQBlockSequence::Plan(source.size());
        send.cancel = cancel;
        return send;
    }
    // The bytes a block carries.
    static std::int64_t Size(const Block& block) { return static_cast<std::int64_t>(block.to - block.from); }
};

}  // namespace vq
