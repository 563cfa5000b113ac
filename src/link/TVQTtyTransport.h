// The link's byte channel over a real serial device (or a pseudo-terminal).
#pragma once

#include <string>

#include "TVQTransport.h"
#include "platform/SerialPort.h"

namespace vq {

class TVQTtyTransport : public TVQTransport {
public:
    // Opens the device exclusively in raw mode; false with ErrorText set on failure.
    bool Open(const std::string& device);

    bool SetTimeouts(const TVQTimeouts& timeouts) override;
    bool SetLine(std::uint32_t baud) override;
    bool Write(const std::uint8_t* data, std::size_t n) override;
    int ReadByte() override;
    std::size_t ReadBytes(std::uint8_t* data, std::size_t n) override;
    void DiscardInput() override;
    std::string ErrorText() const override;

    SerialPort& Port() { return port_; }

private:
    SerialPort port_;
};

}  // namespace vq
