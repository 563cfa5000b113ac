/*
 * Builds frames with a three-state machine: wait for the start byte, take the length, then collect
 * the body until the length is met. Finish then checks the address bytes before the checksum, so a
 * frame meant for someone else is dropped without a complaint.
 */
#include "TVQSimFrameReader.h"

#include "TVQSimFrame.h"

namespace vq {

TVQSimFrameReader::Result TVQSimFrameReader::Push(std::uint8_t byte) {
    switch (state_) {
        case State::kWaitStart:
            if (byte == TVQSimFrame::kStart) {
                frame_.assign(1, byte);
                state_ = State::kLength;
            }
            return Result::kPending;
        case State::kLength:
            // A length below the smallest frame cannot be a command: look for the next start.
            if (byte < TVQSimFrame::kMinLength) {
                Reset();
                if (byte == TVQSimFrame::kStart) {
                    frame_.assign(1, byte);
                    state_ = State::kLength;
                }
                return Result::kPending;
            }
            frame_.push_back(byte);
            state_ = State::kBody;
            return Result::kPending;
        case State::kBody:
            frame_.push_back(byte);
            // The start byte is not counted in the length, hence the one extra: length 8 means 9
            // bytes.
            if (frame_.size() == static_cast<std::size_t>(frame_[1]) + 1) {
                return Finish();
            }
            return Result::kPending;
    }
    return Result::kPending;
}

TVQSimFrameReader::Result TVQSimFrameReader::Finish() {
    // Only the state goes back here; frame_ keeps its bytes so that Frame() can be read until the
    // next start byte overwrites it.
    state_ = State::kWaitStart;
    // Not addressed to a device (an echo of a reply, for instance): ignore it.
    if (frame_[2] != TVQSimFrame::kToDevice || frame_[3] != TVQSimFrame::kFromHost) {
        return Result::kPending;
    }
    const std::size_t length = frame_[1];
    const std::uint16_t crc = TVQSimFrame::Crc16(frame_.data() + 1, length - 2);
    // The low byte comes first on the line. The minimum length of 6 guarantees that these indexes
    // exist.
    const std::uint16_t sent = static_cast<std::uint16_t>(frame_[length - 1] | frame_[length] << 8);
    return crc == sent ? Result::kFrame : Result::kBadChecksum;
}

void TVQSimFrameReader::Reset() {
    state_ = State::kWaitStart;
    frame_.clear();
}

}  // namespace vq
