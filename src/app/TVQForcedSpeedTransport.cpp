/*
 * Passes each call on to the owned channel, except that SetLine puts the speed fixed at
 * construction in place of the caller's.
 */
#include "TVQForcedSpeedTransport.h"

namespace vq {

// The channel must not be null, as the calls below go straight through it.
TVQForcedSpeedTransport::TVQForcedSpeedTransport(std::unique_ptr<TVQTransport> channel, std::uint32_t baud)
    : channel_(std::move(channel)), baud_(baud) {}

bool TVQForcedSpeedTransport::SetTimeouts(const TVQTimeouts& timeouts) {
    return channel_->SetTimeouts(timeouts);
}

bool TVQForcedSpeedTransport::SetLine(std::uint32_t) { return channel_->SetLine(baud_); }

bool TVQForcedSpeedTransport::Write(const std::uint8_t* data, std::size_t n) {
    return channel_->Write(data, n);
}

int TVQForcedSpeedTransport::ReadByte() { return channel_->ReadByte(); }

void TVQForcedSpeedTransport::DiscardInput() { channel_->DiscardInput(); }

std::string TVQForcedSpeedTransport::ErrorText() const { return channel_->ErrorText(); }

}  // namespace vq
