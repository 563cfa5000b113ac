// The line between the program and a simulated device: it hands the device the frames
// sent at the device's speed, applies the line's faults to the replies and says when
// each reply byte arrives.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TVQSimDevice.h"
#include "TVQSimFaults.h"
#include "TVQSimFrameReader.h"

namespace vq {

using TVQSimClock = std::chrono::steady_clock;

// Bytes that go back to the program: the first at `due`, each further one `spacing` later.
struct TVQSimBurst {
    std::vector<std::uint8_t> bytes;
    TVQSimClock::time_point due;
    TVQSimClock::duration spacing{0};
};

// One command the device saw and what went back.
struct TVQSimExchange {
    int port = 0;                       // multiplexer port that took it (0 = the device itself)
    std::vector<std::uint8_t> command;  // the command frame
    std::vector<std::uint8_t> reply;    // the reply frame as the device built it; empty when silent
    bool delivered = false;             // the reply went out (not silent, not dropped)
    std::string log;
};

class TVQSimLine {
public:
    // A partly received frame is forgotten after this long without a byte.
    static constexpr std::chrono::milliseconds kFrameGap{500};
    static constexpr std::uint8_t kNoiseByte = 0x55;

    explicit TVQSimLine(std::unique_ptr<TVQSimDevice> device, TVQSimFaults faults = {});

    // Bytes the program sent at `baud`, arriving at `now`; the replies are appended to `out`.
    // At wire speed each byte is in once it has crossed the line, one byte time after it
    // arrived or after the byte before it; a reply starts when the frame's last byte is in.
    // Links on several threads may share the line; the device is inspected (Device(),
    // Exchanges()) while no link is busy.
    void Receive(const std::uint8_t* data, std::size_t n, std::uint32_t baud, TVQSimClock::time_point now,
                 std::vector<TVQSimBurst>& out);

    TVQSimDevice& Device() { return *device_; }
    const TVQSimDevice& Device() const { return *device_; }
    TVQSimFaults& Faults() { return faults_; }
    const TVQSimFaults& Faults() const { return faults_; }

    // One line per command answered or refused.
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    // Adds the command frame's bytes to each log line.
    void SetLogFrames(bool on) { logFrames_ = on; }
    // Keeps every exchange for inspection (off by default: a long run would grow without end).
    void KeepExchanges(bool on) { keepExchanges_ = on; }
    const std::vector<TVQSimExchange>& Exchanges() const { return exchanges_; }
    void ClearExchanges() { exchanges_.clear(); }

    // Time one byte takes on the wire at `baud`: 10 bits.
    static TVQSimClock::duration ByteTime(std::uint32_t baud);

private:
    void Answer(const std::vector<std::uint8_t>& frame, bool checksumOk, std::uint32_t baud,
                TVQSimClock::time_point commandEnd, std::vector<TVQSimBurst>& out);
    // When a byte arriving at `now` has crossed the line.
    TVQSimClock::time_point ByteIn(std::uint32_t baud, TVQSimClock::time_point now);
    void Send(std::vector<std::uint8_t> bytes, std::uint32_t baud, TVQSimClock::time_point commandEnd,
              std::vector<TVQSimBurst>& out);
    void Log(const std::string& text) const;

    std::mutex mutex_;
    std::unique_ptr<TVQSimDevice> device_;
    TVQSimFaults faults_;
    TVQSimFrameReader reader_;
    TVQSimClock::time_point lastByte_{};
    // When the last byte from the program has crossed the line.
    TVQSimClock::time_point lineIn_{};
    TVQSimClock::time_point lineFree_{};
    std::uint64_t replies_ = 0;
    std::function<void(const std::string&)> log_;
    bool logFrames_ = false;
    bool keepExchanges_ = false;
    std::vector<TVQSimExchange> exchanges_;
};

}  // namespace vq
