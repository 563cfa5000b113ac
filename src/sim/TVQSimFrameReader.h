// Assembles command frames from the bytes a device receives, one byte at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace vq {

class TVQSimFrameReader {
public:
    enum class Result {
        kPending,      // no complete frame yet
        kFrame,        // Frame() holds a command frame with a good checksum
        kBadChecksum,  // Frame() holds a command frame whose checksum does not match
    };

    Result Push(std::uint8_t byte);
    // True between a start byte and the end of its frame.
    bool InFrame() const { return state_ != State::kWaitStart; }
    // Forgets a partly received frame.
    void Reset();
    const std::vector<std::uint8_t>& Frame() const { return frame_; }

private:
    enum class State { kWaitStart, kLength, kBody };

    Result Finish();

    State state_ = State::kWaitStart;
    std::vector<std::uint8_t> frame_;
};

}  // namespace vq
