/*
 * A write goes to the simulated device at once, its whole reply is drained, and what the fault
 * makes of that joins one queue. Reads take events from the front, so leftovers of one send come
 * before the answer to the next. How the last read ended decides whether a discard empties the
 * queue.
 */
#include "FaultyLine.h"

#include <algorithm>

namespace vq::test {

FaultyLine::FaultyLine(TVQSimulator& simulator, LineFault fault)
    : device_(simulator.MakeTransport()), fault_(std::move(fault)) {}

bool FaultyLine::SetTimeouts(const TVQTimeouts& timeouts) { return device_->SetTimeouts(timeouts); }

bool FaultyLine::SetLine(std::uint32_t baud) { return device_->SetLine(baud); }

bool FaultyLine::Write(const std::uint8_t* data, std::size_t n) {
    // Counted before the failure check, so a refused write adds to the sends but not to the
    // commands seen.
    ++sends_;
    if (failWrites_) return false;
    const Bytes command(data, data + n);
    device_->Write(data, n);
    ++commandsSeen_;
    const LineEvents events = fault_(sends_, command, DeviceReply());
    line_.insert(line_.end(), events.begin(), events.end());
    return true;
}

Bytes FaultyLine::DeviceReply() {
    // Without real-time faults the simulated device's reply is there at once.
    Bytes reply;
    for (int b = device_->ReadByte(); b >= 0; b = device_->ReadByte())
        reply.push_back(static_cast<std::uint8_t>(b));
    return reply;
}

int FaultyLine::ReadByte() {
    lastReadTimedOut_ = true;
    if (line_.empty()) {
        ++timedOutReads_;
        return -1;
    }
    const int event = line_.front();
    line_.pop_front();
    // A queued time-out is used up by one read: with -1 and 85 waiting, the first read gives -1,
    // the second 85.
    if (event == kTimeout) {
        ++timedOutReads_;
        return -1;
    }
    lastReadTimedOut_ = false;
    ++bytesRead_;
    return event;
}

void FaultyLine::DiscardInput() {
    if (!lastReadTimedOut_) line_.clear();
}

std::string FaultyLine::ErrorText() const { return failWrites_ ? "faulty line: Input/output error" : ""; }

std::size_t FaultyLine::Unread() const {
    return static_cast<std::size_t>(
        std::count_if(line_.begin(), line_.end(), [](int e) { return e != kTimeout; }));
}

}  // namespace vq::test
