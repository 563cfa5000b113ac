/*
 * Answers commands from a recorded trace instead of simulating a device's memory. The constructor
 * groups the script's exchanges by command; Handle finds the first group that fits an incoming
 * frame, takes that group's next exchange and turns its reply into line bytes with ReplyBytes.
 * Handle changes nothing but the groups' answered counters, so the same frame can bring a
 * different reply each time it comes.
 */
#include "TVQSimReplay.h"

#include <algorithm>

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"

namespace vq {

namespace {

using Byte = TVQSimReplayScript::Byte;

}  // namespace

TVQSimReplay::TVQSimReplay(std::shared_ptr<const TVQSimReplayScript> script)
    : script_(std::move(script)), firmware_(0, 0, false) {
    const auto& exchanges = script_->Exchanges();
    for (std::size_t n = 0; n < exchanges.size(); ++n) {
        // Grouping wants exact equality, masked bytes included; only the lookup in Handle lets a
        // masked byte stand for any value.
        const auto same = [&](const Command& c) { return c.bytes == exchanges[n].command; };
        auto it = std::find_if(commands_.begin(), commands_.end(), same);
        // The insertion may move the vector's contents, so the iterator is taken anew from its
        // result.
        if (it == commands_.end())
            it = commands_.insert(commands_.end(), Command{exchanges[n].command, {}, 0});
        it->exchanges.push_back(n);
    }
}

std::vector<std::uint8_t> TVQSimReplay::ReplyBytes(const std::vector<Byte>& traced) {
    std::vector<std::uint8_t> bytes;
    bool masked = false;
    for (const Byte b : traced) {
        masked = masked || b == TVQSimReplayScript::kMasked;
        bytes.push_back(b == TVQSimReplayScript::kMasked ? 0 : static_cast<std::uint8_t>(b));
    }
    if (!masked) return bytes;
    // The frame that holds the masked bytes gets a checksum that fits what it now holds.
    const auto start = std::find(traced.begin(), traced.end(), static_cast<Byte>(TVQSimFrame::kStart));
    const std::size_t at = static_cast<std::size_t>(start - traced.begin());
    if (start == traced.end() || at + 1 >= bytes.size()) return bytes;
    const std::size_t length = bytes[at + 1];
    // A frame cut short keeps its bytes as they were.
    if (length < TVQSimFrame::kMinLength || at + length >= bytes.size()) return bytes;
    // With the start byte at 0 and a length byte of 6, the checksum covers bytes 1 to 4 and goes
    // low byte first into bytes 5 and 6, so seven bytes must be there.
    const std::uint16_t crc = TVQSimFrame::Crc16(bytes.data() + at + 1, length - 2);
    bytes[at + length - 1] = static_cast<std::uint8_t>(crc & 0xFF);
    bytes[at + length] = static_cast<std::uint8_t>(crc >> 8);
    return bytes;
}

TVQSimAnswer TVQSimReplay::Handle(const std::vector<std::uint8_t>& frame) {
    TVQSimAnswer answer;
    const std::string name = TVQSimCommand::Name(TVQSimFrame::Opcode(frame));
    const auto matches = [&frame](const Command& c) { return TVQSimReplayScript::Matches(c.bytes, frame); };
    const auto it = std::find_if(commands_.begin(), commands_.end(), matches);
    if (it == commands_.end()) {
        answer.silent = true;
        answer.log = name + " -> not in the trace, no answer";
        return answer;
    }
    // Counting goes on past the last traced exchange: with two in the group, a third and fourth
    // frame both stay unanswered and are logged as #3 and #4.
    const std::size_t occurrence = ++it->answered;
    if (occurrence > it->exchanges.size()) {
        answer.silent = true;
        answer.log = name + " #" + std::to_string(occurrence) + " -> the trace holds it " +
                     std::to_string(it->exchanges.size()) + " times, no answer";
        return answer;
    }
    const TVQSimReplayScript::Exchange& exchange = script_->Exchanges()[it->exchanges[occurrence - 1]];
    answer.frame = ReplyBytes(exchange.reply);
    // An exchange traced without reply bytes is silence too, but it still uses up its turn.
    answer.silent = answer.frame.empty();
    answer.log = name + " #" + std::to_string(occurrence) + " -> as at line " +
                 std::to_string(exchange.line) + " of the trace" +
                 (answer.silent ? ", no answer" : ": " + std::to_string(answer.frame.size()) + " bytes");
    return answer;
}

}  // namespace vq
