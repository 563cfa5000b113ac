/*
 * Turns a slice of the source into one frame: block number, phase and count, then the data, with
 * the length set last.
 */
#include "TVQBlockCmd.h"

#include <cstring>

namespace vq {

TVQBlockCmd::TVQBlockCmd(std::uint8_t opcode, int phase, std::span<const std::uint8_t> source, int block,
                         std::size_t from, std::size_t to)
    : TVQXCmd(opcode), phase_(phase), source_(source), block_(block), from_(from), to_(to) {}

bool TVQBlockCmd::Build() {
    if (from_ > to_ || to_ > source_.size() || to_ - from_ > kMaxData) return false;
    const std::size_t n = to_ - from_;
    std::uint8_t* f = Frame();
    f[5] = static_cast<std::uint8_t>(block_);
    f[6] = static_cast<std::uint8_t>(phase_);
    f[7] = static_cast<std::uint8_t>(n);
    // An empty source may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(f + 8, source_.data() + from_, n);
    SetLength(static_cast<std::uint8_t>(n + 9));
    return true;
}

}  // namespace vq
