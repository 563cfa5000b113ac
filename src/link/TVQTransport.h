// The byte channel under a TVQXComm: a real serial device (TVQTtyTransport) or an
// in-process connection to a simulated device (the simulator's transport).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vq {

// Read and write time-outs in milliseconds, in the classic serial-port form: a read of
// n bytes may take readTotalMultiplier * n + readTotalConstant in all, and at most
// readInterval between two bytes; a write of n bytes writeTotalMultiplier * n +
// writeTotalConstant.
struct TVQTimeouts {
    unsigned readInterval = 0;
    unsigned readTotalMultiplier = 0;
    unsigned readTotalConstant = 0;
    unsigned writeTotalMultiplier = 0;
    unsigned writeTotalConstant = 0;
};

class TVQTransport {
public:
    virtual ~TVQTransport() = default;

    // Sets the time-outs; false when the channel refuses them.
    virtual bool SetTimeouts(const TVQTimeouts& timeouts) = 0;
    // Sets the line to baud, 8 data bits, no parity; everything else stays as it was.
    virtual bool SetLine(std::uint32_t baud) = 0;
    // Writes all n bytes or fails; false on failure (ErrorText says why).
    virtual bool Write(const std::uint8_t* data, std::size_t n) = 0;
    // One byte 0..255 within the read time-out, or -1 on time-out or failure.
    virtual int ReadByte() = 0;
    // n bytes as n ReadByte calls take them: how many came before the first that did not.
    // A channel that can wait for several bytes at once does so.
    virtual std::size_t ReadBytes(std::uint8_t* data, std::size_t n) {
        std::size_t done = 0;
        for (; done < n; ++done) {
            const int b = ReadByte();
            if (b < 0) break;
            data[done] = static_cast<std::uint8_t>(b);
        }
        return done;
    }
    // Drops what has arrived and was not read: before a command goes out, waiting bytes
    // (a reply that came after its time-out) belong to no exchange.
    virtual void DiscardInput() {}
    // Why the last open, setting or write failed (the operating system's reason).
    virtual std::string ErrorText() const = 0;
};

}  // namespace vq
