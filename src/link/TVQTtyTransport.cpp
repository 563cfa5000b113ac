/*
 * Carries the link's channel calls over to the SerialPort it owns, so nearly everything is plain
 * forwarding; only setting time-outs and block reads adapt anything on the way.
 */
#include "TVQTtyTransport.h"

namespace vq {

bool TVQTtyTransport::Open(const std::string& device) { return port_.Open(device); }

bool TVQTtyTransport::SetTimeouts(const TVQTimeouts& timeouts) {
    // The port's SetTimeouts result is not looked at, so the open check is what yields false here.
    if (!port_.IsOpen()) return false;
    SerialPort::Timeouts t;
    t.readInterval = timeouts.readInterval;
    t.readTotalMultiplier = timeouts.readTotalMultiplier;
    t.readTotalConstant = timeouts.readTotalConstant;
    t.writeTotalMultiplier = timeouts.writeTotalMultiplier;
    t.writeTotalConstant = timeouts.writeTotalConstant;
    port_.SetTimeouts(t);
    return true;
}

bool TVQTtyTransport::SetLine(std::uint32_t baud) { return port_.SetLine(baud); }

bool TVQTtyTransport::Write(const std::uint8_t* data, std::size_t n) { return port_.Write(data, n); }

int TVQTtyTransport::ReadByte() { return port_.ReadByte(); }

std::size_t TVQTtyTransport::ReadBytes(std::uint8_t* data, std::size_t n) {
    const long got = port_.ReadBytes(data, n);
    // A negative or zero count becomes 0, since the channel's contract knows only how many bytes
    // came.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void TVQTtyTransport::DiscardInput() { port_.DiscardInput(); }

std::string TVQTtyTransport::ErrorText() const { return port_.ErrorText(); }

}  // namespace vq
