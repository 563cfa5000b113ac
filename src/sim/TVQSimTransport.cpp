/*
 * Runs each write through the shared line at once and queues the reply bytes with the time each is
 * due; reads take them from the front of that queue. Waiting is left to ReadByte, and happens
 * there only in real time; otherwise due times are ignored. The time-outs shape only those waits,
 * while the speed goes to the line with each write.
 */
#include "TVQSimTransport.h"

#include <thread>
#include <utility>
#include <vector>

namespace vq {

TVQSimTransport::TVQSimTransport(std::shared_ptr<TVQSimLine> line) : line_(std::move(line)) {}

bool TVQSimTransport::SetTimeouts(const TVQTimeouts& timeouts) {
    timeouts_ = timeouts;
    return true;
}

bool TVQSimTransport::SetLine(std::uint32_t baud) {
    baud_ = baud;
    return true;
}

bool TVQSimTransport::Write(const std::uint8_t* data, std::size_t n) {
    std::vector<TVQSimBurst> bursts;
    line_->Receive(data, n, baud_, TVQSimClock::now(), bursts);
    for (const auto& burst : bursts) {
        auto due = burst.due;
        for (std::uint8_t byte : burst.bytes) {
            pending_.push_back({byte, due});
            // The first byte is due with its burst and each later one a spacing after: from 100 ms
            // with 1 ms spacing, three bytes fall due at 100, 101 and 102.
            due += burst.spacing;
        }
    }
    return true;
}

TVQSimClock::duration TVQSimTransport::ReadTimeout() const {
    // A one-byte read: the total time-out for one byte.
    return std::chrono::milliseconds(timeouts_.readTotalMultiplier + timeouts_.readTotalConstant);
}

int TVQSimTransport::ReadByte() {
    const bool realTime = line_->Faults().RealTime();
    if (pending_.empty()) {
        if (realTime) {
            std::this_thread::sleep_for(ReadTimeout());
        }
        return -1;
    }
    const Pending next = pending_.front();
    if (realTime) {
        const auto now = TVQSimClock::now();
        if (next.due > now) {
            const auto deadline = now + ReadTimeout();
            if (next.due > deadline) {
                // Still under way when the read gives up; it arrives for a later read.
                std::this_thread::sleep_until(deadline);
                return -1;
            }
            std::this_thread::sleep_until(next.due);
        }
    }
    pending_.pop_front();
    return next.byte;
}

void TVQSimTransport::DiscardInput() {
    // Without real time a read ignores due times, so the whole queue counts as arrived.
    if (!line_->Faults().RealTime()) {
        pending_.clear();
        return;
    }
    const auto now = TVQSimClock::now();
    while (!pending_.empty() && pending_.front().due <= now) pending_.pop_front();
}

}  // namespace vq
