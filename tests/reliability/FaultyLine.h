// The link's channel to a simulated device with faults put on the line per send: each
// reply the device gives is handed to the row's fault, which says what the link reads
// instead (bytes, and reads that time out). Counts sends, bytes read and time-outs, all
// without real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TVQSimulator.h"
#include "link/TVQTransport.h"

namespace vq::test {

using Bytes = std::vector<std::uint8_t>;

// What the link reads: bytes 0-255, and kTimeout for a read that times out.
using LineEvents = std::vector<int>;
inline constexpr int kTimeout = -1;

// send: 1 for the first frame the link writes; command: that frame; reply: what the
// device answered (empty when it kept silent).
using LineFault = std::function<LineEvents(int send, const Bytes& command, const Bytes& reply)>;

class FaultyLine : public TVQTransport {
public:
    FaultyLine(TVQSimulator& simulator, LineFault fault);

    bool SetTimeouts(const TVQTimeouts& timeouts) override;
    bool SetLine(std::uint32_t baud) override;
    bool Write(const std::uint8_t* data, std::size_t n) override;
    int ReadByte() override;
    // After a read that timed out, what follows on the line is still under way; otherwise
    // every byte waiting has arrived and is dropped.
    void DiscardInput() override;
    std::string ErrorText() const override;

    // Every write fails from now on (the device then sees nothing).
    void FailWrites() { failWrites_ = true; }

    int Sends() const { return sends_; }
    std::size_t BytesRead() const { return bytesRead_; }
    int TimedOutReads() const { return timedOutReads_; }
    // Bytes still on the line, unread.
    std::size_t Unread() const;
    // Commands the device answered or refused.
    int CommandsSeen() const { return commandsSeen_; }

    static LineEvents Events(const Bytes& bytes) { return LineEvents(bytes.begin(), bytes.end()); }

private:
    Bytes DeviceReply();

    std::unique_ptr<TVQSimTransport> device_;
    LineFault fault_;
    std::deque<int> line_;
    bool failWrites_ = false;
    int sends_ = 0;
    std::size_t bytesRead_ = 0;
    int timedOutReads_ = 0;
    int commandsSeen_ = 0;
    bool lastReadTimedOut_ = false;
};

}  // namespace vq::test
