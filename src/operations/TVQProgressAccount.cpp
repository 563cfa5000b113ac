/*
 * Turns the byte counts into a whole percentage, answering a zero total before it can divide.
 */
#include "TVQProgressAccount.h"

#include <algorithm>

namespace vq {

int TVQProgressAccount::Percent() const {
    if (total_ <= 0) return sent_ > 0 ? 100 : 0;
    return static_cast<int>(std::clamp<std::int64_t>(sent_ * 100 / total_, 0, 100));
}

}  // namespace vq
