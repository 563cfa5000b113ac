// A link's byte channel held at one speed: whatever speed the operation asks for (the
// panel's 9600, the multiplexer's 38400 while it looks for one), the line runs at the
// forced one, so that every exchange of a command happens at the speed the user named.
#pragma once

#include <cstdint>
#include <memory>

#include "link/TVQTransport.h"

namespace vq {

class TVQForcedSpeedTransport : public TVQTransport {
public:
    TVQForcedSpeedTransport(std::unique_ptr<TVQTransport> channel, std::uint32_t baud);

    bool SetTimeouts(const TVQTimeouts& timeouts) override;
    // Sets the forced speed, whatever was asked.
    bool SetLine(std::uint32_t baud) override;
    bool Write(const std::uint8_t* data, std::size_t n) override;
    int ReadByte() override;
    void DiscardInput() override;
    std::string ErrorText() const override;

private:
    std::unique_ptr<TVQTransport> channel_;
    const std::uint32_t baud_;
};

}  // namespace vq
