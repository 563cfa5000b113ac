/*
 * Builds a block transfer up in memory and gives each block a result code, 0 when accepted. Take
 * compares a block with the last accepted one, then checks phase, order and space before storing
 * it. Remember records each accepted block for the next comparison.
 */
#include "TVQSimBlockLoad.h"

#include <algorithm>

namespace vq {

namespace {
constexpr std::uint8_t kStartNotRequested = 4;
constexpr std::uint8_t kInsufficientSpace = 6;
constexpr std::uint8_t kInvalidLoadFormat = 11;
}  // namespace

TVQSimBlockLoad::Result TVQSimBlockLoad::Take(std::uint8_t block, std::uint8_t phase,
                                              const std::uint8_t* data, std::size_t n) {
    Result result;
    // Comes before the order check: next_ has already moved on, so a resent block would otherwise
    // abort the transfer.
    if (IsRepeat(block, phase, data, n)) {
        result.repeated = true;
        result.code = lastCode_;
        return result;
    }
    if (phase == kStart) {
        if (block != 0 || n > capacity_) {
            Abort();
            result.code = block != 0 ? kInvalidLoadFormat : kInsufficientSpace;
            return result;
        }
        image_.assign(data, data + n);
        active_ = true;
        next_ = 1;
        result.started = true;
        Remember(block, phase, data, n);
        return result;
    }
    if (phase != kData && phase != kLast) {
        Abort();
        result.code = kInvalidLoadFormat;
        return result;
    }
    if (!active_) {
        result.code = kStartNotRequested;
        return result;
    }
    if (block != next_) {
        Abort();
        result.code = kInvalidLoadFormat;
        return result;
    }
    // image_ stays within capacity_, so the subtraction cannot wrap. With capacity 10 and 8 bytes
    // held, 3 more give code 6.
    if (n > capacity_ - image_.size()) {
        Abort();
        result.code = kInsufficientSpace;
        return result;
    }
    image_.insert(image_.end(), data, data + n);
    // Wraps from 255 to 0, so a long transfer continues with block 0.
    next_ = static_cast<std::uint8_t>(next_ + 1);
    Remember(block, phase, data, n);
    if (phase == kLast) {
        active_ = false;
        result.finished = true;
    }
    return result;
}

void TVQSimBlockLoad::Refuse(std::uint8_t code) {
    active_ = false;
    image_.clear();
    // haveLast_ stays set, unlike in Abort, so IsRepeat still matches and Take returns this code.
    lastCode_ = code;
}

void TVQSimBlockLoad::Abort() {
    active_ = false;
    image_.clear();
    haveLast_ = false;
}

bool TVQSimBlockLoad::IsRepeat(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data,
                               std::size_t n) const {
    // The length test comes first, keeping std::equal within the n bytes of data.
    return haveLast_ && block == lastBlock_ && phase == lastPhase_ && n == lastData_.size() &&
           std::equal(lastData_.begin(), lastData_.end(), data);
}

void TVQSimBlockLoad::Remember(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data,
                               std::size_t n) {
    haveLast_ = true;
    lastCode_ = 0;
    lastBlock_ = block;
    lastPhase_ = phase;
    lastData_.assign(data, data + n);
}

}  // namespace vq
