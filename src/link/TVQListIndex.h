// A tag's list index as a frame carries it: 16 bits, 0xFFFF for a tag without a place
// in the tag list (larger indexes do not occur in a valid project and go out as none).
#pragma once

#include <cstdint>

namespace vq {

inline std::uint16_t WireListIndex(std::uint32_t listIndex) {
    return listIndex > 0xFFFE ? 0xFFFF : static_cast<std::uint16_t>(listIndex);
}

}  // namespace vq
