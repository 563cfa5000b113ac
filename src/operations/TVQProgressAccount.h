// The bytes an operation has to send and has sent, and the percentage shown for them.
#pragma once

#include <cstdint>

namespace vq {

class TVQProgressAccount {
public:
    void Reset() { total_ = sent_ = 0; }
    void SetTotal(std::int64_t total) { total_ = total; }
    void Add(std::int64_t bytes) { sent_ += bytes; }

    std::int64_t Total() const { return total_; }
    std::int64_t Sent() const { return sent_; }
    // sent * 100 / total, kept within 0-100: the attribute bytes count fully in the sent
    // bytes but only modulo 256 in the total, so the plain quotient can pass 100.
    int Percent() const;

private:
    std::int64_t total_ = 0;
    std::int64_t sent_ = 0;
};

}  // namespace vq
