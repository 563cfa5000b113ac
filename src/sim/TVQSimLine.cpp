/*
 * Carries bytes from the program to the device and schedules what comes back. Receive feeds each
 * byte to the frame reader, Answer gets a reply for each finished frame and applies the faults,
 * and Send turns it into a burst with arrival times. Two clocks keep the directions apart: lineIn_
 * for bytes going in and lineFree_ for replies going out. One mutex, taken in Receive, guards all
 * of this, and the private methods rely on it being held.
 */
#include "TVQSimLine.h"

#include <algorithm>
#include <utility>

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"

namespace vq {

TVQSimLine::TVQSimLine(std::unique_ptr<TVQSimDevice> device, TVQSimFaults faults)
    : device_(std::move(device)), faults_(faults) {}

// Ten bits a byte: 9600 baud gives about 1.04 ms. Speed 0 counts as no time at all, which also
// avoids a division by zero.
TVQSimClock::duration TVQSimLine::ByteTime(std::uint32_t baud) {
    if (baud == 0) {
        return TVQSimClock::duration::zero();
    }
    return std::chrono::duration_cast<TVQSimClock::duration>(
        std::chrono::nanoseconds(10'000'000'000LL / baud));
}

void TVQSimLine::Receive(const std::uint8_t* data, std::size_t n, std::uint32_t baud,
                         TVQSimClock::time_point now, std::vector<TVQSimBurst>& out) {
    if (n == 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!device_->Hears(baud)) {
        // At another speed the device sees only garbage, and says nothing.
        reader_.Reset();
        Log(std::to_string(n) + " bytes at " + std::to_string(baud) +
            " baud ignored (the device listens at " + std::to_string(device_->Baud()) + ")");
        return;
    }
    // The gap is measured between calls, not between the bytes of one call. Without this reset,
    // the rest of an abandoned frame would swallow the start of the next command.
    if (reader_.InFrame() && now - lastByte_ > kFrameGap) {
        reader_.Reset();
    }
    lastByte_ = now;
    for (std::size_t i = 0; i < n; ++i) {
        const TVQSimClock::time_point in = ByteIn(baud, now);
        switch (reader_.Push(data[i])) {
            case TVQSimFrameReader::Result::kPending:
                break;
            case TVQSimFrameReader::Result::kFrame:
                // The reader's frame is passed by reference and stays intact only until the next
                // byte is pushed, so it is answered at once.
                Answer(reader_.Frame(), true, baud, in, out);
                break;
            case TVQSimFrameReader::Result::kBadChecksum:
                Answer(reader_.Frame(), false, baud, in, out);
                break;
        }
    }
}

TVQSimClock::time_point TVQSimLine::ByteIn(std::uint32_t baud, TVQSimClock::time_point now) {
    if (!faults_.wireSpeed) {
        return now;
    }
    // A pseudo-terminal hands over a whole frame at once, a real line byte by byte: either
    // way a byte takes a byte time, and the line carries one at a time.
    lineIn_ = std::max(now, lineIn_) + ByteTime(baud);
    return lineIn_;
}

// Handles one complete frame. A bad checksum is answered here and never reaches the device.
void TVQSimLine::Answer(const std::vector<std::uint8_t>& frame, bool checksumOk, std::uint32_t baud,
                        TVQSimClock::time_point commandEnd, std::vector<TVQSimBurst>& out) {
    TVQSimAnswer answer;
    if (checksumOk) {
        answer = device_->Handle(frame);
    } else {
        const std::uint8_t opcode = TVQSimFrame::Opcode(frame);
        answer.frame = TVQSimFrame::Ack(opcode, TVQSimCommand::kChecksum);
        answer.log = TVQSimCommand::Name(opcode) + " with a bad checksum -> result 1";
    }
    // The exchange copies the reply before any fault touches it.
    TVQSimExchange exchange{answer.port, frame, answer.frame, false, answer.log};
    std::string note;
    if (!answer.silent) {
        // Silent answers do not count, but dropped ones do. With dropEvery 3 and corruptEvery 2,
        // replies 2 and 4 are corrupted, while 3 and 6 are dropped, as the drop is tested first.
        ++replies_;
        if (faults_.dropEvery > 0 && replies_ % static_cast<std::uint64_t>(faults_.dropEvery) == 0) {
            note = " [reply dropped]";
        } else {
            std::vector<std::uint8_t> bytes = answer.frame;
            if (faults_.corruptEvery > 0 &&
                replies_ % static_cast<std::uint64_t>(faults_.corruptEvery) == 0) {
                // Flipping every bit of the last checksum byte makes a mismatch certain.
                bytes.back() ^= 0xFF;
                note = " [checksum corrupted]";
            }
            if (faults_.noiseBytes > 0) {
                bytes.insert(bytes.begin(), static_cast<std::size_t>(faults_.noiseBytes), kNoiseByte);
                note += " [" + std::to_string(faults_.noiseBytes) + " stray bytes]";
            }
            Send(std::move(bytes), baud, commandEnd, out);
            exchange.delivered = true;
        }
    }
    exchange.log += note;
    Log(exchange.log + (logFrames_ ? " [" + TVQSimCommand::Hex(frame) + "]" : ""));
    if (keepExchanges_) {
        exchanges_.push_back(std::move(exchange));
    }
}

void TVQSimLine::Send(std::vector<std::uint8_t> bytes, std::uint32_t baud, TVQSimClock::time_point commandEnd,
                      std::vector<TVQSimBurst>& out) {
    TVQSimBurst burst;
    const auto spacing = faults_.wireSpeed ? ByteTime(baud) : TVQSimClock::duration::zero();
    // The reply starts once the command is in and the line is free of the last reply.
    const auto start = std::max(commandEnd, lineFree_) + std::chrono::milliseconds(faults_.delayMs);
    // The first byte is due one spacing after the start, because it must cross the line first.
    // Without wire speed the spacing is zero and the whole burst is due at the start.
    burst.due = start + spacing;
    burst.spacing = spacing;
    // A 9-byte reply keeps the line busy for 9 byte times, and the next reply waits for that.
    lineFree_ = start + spacing * static_cast<long>(bytes.size());
    burst.bytes = std::move(bytes);
    out.push_back(std::move(burst));
}

// The callback runs while Receive holds the mutex, so it must not call Receive on the same line.
void TVQSimLine::Log(const std::string& text) const {
    if (log_) {
        log_(text);
    }
}

}  // namespace vq
