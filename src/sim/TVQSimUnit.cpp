/*
 * Turns one command frame into one answer frame plus its log line, for block reads and for
 * downloads of tags, driver and firmware. Each transfer keeps its progress in its own read or load
 * object between frames, and a download reaches the stored memory only once its last block is in.
 * A changed memory also raises the change counter, which is how the owner learns that there is
 * something to save.
 */
#include "TVQSimUnit.h"

#include <utility>

#include "TVQSimFrame.h"
#include "TVQSimImageHeader.h"

namespace vq {

namespace {
using C = TVQSimCommand;

constexpr std::size_t kFirmwareCapacity = 1u << 20;
}  // namespace

// The tag and driver loads are each given the full memoryBytes; neither is reduced by what the
// other holds. The driver is set here so that a unit has one to report before any download.
TVQSimUnit::TVQSimUnit(std::string name, int model, bool evenLength, std::size_t memoryBytes,
                       const TVQSimDriverId& driver)
    : firmware_(model, kFirmwareCapacity, evenLength),
      tagLoad_(memoryBytes),
      driverLoad_(memoryBytes),
      name_(std::move(name)) {
    memory_.driver = driver;
}

std::string TVQSimUnit::BlockText(const C::Block& block) {
    return "block " + std::to_string(block.number) + " phase " + std::to_string(block.phase) + " n " +
           std::to_string(block.n);
}

TVQSimAnswer TVQSimUnit::ReadBlock(const Frame& frame, TVQSimBlockRead& read, std::uint8_t opcode,
                                   const std::vector<std::uint8_t>& source, const std::string& note) {
    // The length is checked before the payload is touched, so p[0] (block) and p[1] (phase) are
    // there to read.
    if (TVQSimFrame::Length(frame) != 8) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    const auto reply = read.Serve(source, p[0], p[1]);
    const std::string what = "block " + std::to_string(p[0]) + " phase " + std::to_string(p[1]);
    if (reply.code != C::kOk) {
        return Ack(frame, reply.code, what);
    }
    // Read only after an OK code: the payload then carries its flags in byte 1 and its data count
    // in byte 2.
    const bool last = (reply.payload[1] & TVQSimBlockRead::kLastFlag) != 0;
    return Reply(opcode, reply.payload, what,
                 std::to_string(reply.payload[2]) + " bytes" + (last ? " (last)" : "") + note);
}

TVQSimAnswer TVQSimUnit::LoadChecked(const Frame& frame, TVQSimBlockLoad& load, const ImageCheck& check,
                                     std::vector<std::uint8_t>& image) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    auto result = load.Take(block.number, block.phase, block.data, block.n);
    if (result.code == C::kOk && result.finished) {
        const std::uint8_t code = check(load.Image());
        if (code != C::kOk) {
            // The load is told of the refusal too, not just the sender. The stored image and the
            // change counter stay as they were, so a refused download leaves nothing to save.
            load.Refuse(code);
            return Ack(frame, code, BlockText(block));
        }
        image = load.TakeImage();
        ++changes_;
    }
    return Ack(frame, result.code, BlockText(block) + (result.repeated ? " (again)" : ""));
}

TVQSimAnswer TVQSimUnit::ReadTags(const Frame& frame) {
    // Static because ReadBlock takes the source by reference. A unit without tags serves these
    // three bytes instead of a zero-length source.
    static const std::vector<std::uint8_t> kEmptyTable{0, 0, 0};
    return ReadBlock(frame, tagRead_, C::kReadTag, memory_.tagTable.empty() ? kEmptyTable : memory_.tagTable,
                     "");
}

TVQSimAnswer TVQSimUnit::WriteTags(const Frame& frame, std::size_t maxTags) {
    const auto check = [maxTags](const std::vector<std::uint8_t>& table) {
        return C::CheckTagTable(table, maxTags);
    };
    return LoadChecked(frame, tagLoad_, check, memory_.tagTable);
}

TVQSimAnswer TVQSimUnit::LoadDriver(const Frame& frame, const TVQSimDriverId& fallback) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    auto result = driverLoad_.Take(block.number, block.phase, block.data, block.n);
    if (result.code == C::kOk && result.finished) {
        memory_.driverImage = driverLoad_.TakeImage();
        // The image is stored first because the driver is read from the stored copy. Unlike
        // LoadChecked, nothing can refuse a finished image here: one that names no driver is kept
        // under the fallback.
        memory_.driver = TVQSimImageHeader::Driver(memory_.driverImage).value_or(fallback);
        ++changes_;
    }
    return Ack(frame, result.code, BlockText(block) + (result.repeated ? " (again)" : ""));
}

TVQSimAnswer TVQSimUnit::LoadFirmware(const Frame& frame) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const auto result = firmware_.TakeBlock(block.number, block.phase, block.data, block.n);
    if (result.started) {
        // The user program does not survive a firmware download.
        memory_.Clear();
        // Counted at the start, since the memory is already cleared even if the download never
        // finishes. A download that starts and finishes in one block adds 2, which does no harm
        // because the counter is only compared for a difference.
        ++changes_;
    }
    if (result.finished) {
        ++changes_;
    }
    return Ack(frame, result.code,
               BlockText(block) + (result.repeated ? " (again)" : "") +
                   (result.finished ? " (firmware complete)" : ""));
}

TVQSimAnswer TVQSimUnit::Ack(const Frame& frame, std::uint8_t code, const std::string& what) const {
    const std::uint8_t opcode = TVQSimFrame::Opcode(frame);
    TVQSimAnswer answer;
    answer.frame = TVQSimFrame::Ack(opcode, code);
    // A command with details reads like "panel: NAME block 2 phase 1 n 64 -> result 0"; with an
    // empty what, the space before it goes too.
    answer.log = name_ + ": " + C::Name(opcode) + (what.empty() ? "" : " " + what) + " -> result " +
                 std::to_string(code);
    return answer;
}

TVQSimAnswer TVQSimUnit::Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload,
                               const std::string& request, const std::string& outcome) const {
    TVQSimAnswer answer;
    answer.frame = TVQSimFrame::Reply(opcode, payload);
    answer.log = name_ + ": " + C::Name(opcode) + (request.empty() ? "" : " " + request) + " -> " + outcome;
    return answer;
}

}  // namespace vq
