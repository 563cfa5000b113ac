// One command of a block transfer: the bytes from..to-1 of a source, with the block
// number and the phase (start, data, last).
#pragma once

#include <cstddef>
#include <span>

#include "TVQXCmd.h"

namespace vq {

class TVQBlockCmd : public TVQXCmd {
public:
    static constexpr int kPhaseData = 0;
    static constexpr int kPhaseStart = 1;
    static constexpr int kPhaseLast = 2;
    // The most data bytes one frame can carry (length byte n + 9 at most 255).
    static constexpr std::size_t kMaxData = 246;

    // The source must outlive the command.
    TVQBlockCmd(std::uint8_t opcode, int phase, std::span<const std::uint8_t> source, int block,
                std::size_t from, std::size_t to);

protected:
    // False when from..to is not inside the source or holds more than one frame can carry.
    bool Build() override;

private:
    int phase_;
    std::span<const std::uint8_t> source_;
    int block_;
    std::size_t from_;
    std::size_t to_;
};

}  // namespace vq
