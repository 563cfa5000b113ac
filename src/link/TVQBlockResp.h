// A reply that carries one block of a byte string being read: flags (bit 1: last
// block), the count n and n data bytes.
#pragma once

#include "TVQXResp.h"

namespace vq {

class TVQBlockResp : public TVQXResp {
public:
    int Flags() const { return At(6); }
    bool IsLast() const { return (At(6) & 0x02) != 0; }
    int Count() const { return At(7); }
    // The block's data; never beyond the bytes the frame holds.
    std::span<const std::uint8_t> Data() const;

    // The frame must hold all n data bytes it announces.
    static bool IsComplete(std::span<const std::uint8_t> frame);
};

}  // namespace vq
