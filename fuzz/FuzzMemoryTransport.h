// A link channel that plays back a byte string as the device's side and swallows what
// the link writes; the end of the bytes reads as a time-out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/TVQTransport.h"

namespace vq::fuzz {

class FuzzMemoryTransport : public TVQTransport {
public:
    explicit FuzzMemoryTransport(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool SetTimeouts(const TVQTimeouts& timeouts) override;
    bool SetLine(std::uint32_t baud) override;
    bool Write(const std::uint8_t* data, std::size_t n) override;
    int ReadByte() override;
    std::string ErrorText() const override { return {}; }

    std::size_t Consumed() const { return next_; }
    std::size_t Remaining() const { return bytes_.size() - next_; }
    std::size_t Sends() const { return sends_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    std::size_t sends_ = 0;
};

}  // namespace vq::fuzz
