/*
 * Answers commands as a panel would, either as the running application or as the firmware loader.
 * Handle picks between the two by loader_, which Restart switches; after entering the loader a
 * panel ignores a number of commands first. Message reads form a dump that has to be started, and
 * dumpNext_ carries the position from one read to the next because the command's index is a single
 * byte. Writes are checked completely before memory_ changes, and each one that is accepted raises
 * changes_. Tag, driver and firmware transfers are left to the TVQSimUnit base.
 */
#include "TVQSimPanel.h"

#include <algorithm>
#include <utility>

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"

namespace vq {

namespace {
using C = TVQSimCommand;

// A write must have exactly this size, and a read is filled up to it.
constexpr std::size_t kSystemAttributeSize = 31;

// Family character and model bytes of the status reply, by model code.
struct ModelBytes {
    // These go out in this order as the first four bytes of the status payload.
    std::uint8_t family, b6, b7, b8;
};
// Indexed by model code minus 1, so the order of rows matters: model 4 takes the fourth row and
// reports '3', 1, 0, 0.
constexpr ModelBytes kModelBytes[] = {
    {'3', 0, 8, 1},   // 1 VQ-M1/VQ-M1V
    {'3', 0, 8, 3},   // 2 VQ-M1L
    {'3', 0, 11, 0},  // 3 VQ-M1P/VQ-M1PV
    {'3', 1, 0, 0},   // 4 VQ-M2
    {'7', 0, 0, 0},   // 5 VQ-S1
};
// A family character that names no known device.
constexpr std::uint8_t kUnknownFamily = '9';
}  // namespace

// The memory size is widened before the multiplication, since memoryKB is a small type: 32 KB
// becomes 32768 bytes.
TVQSimPanel::TVQSimPanel(const TVQSimPanelConfig& config, std::string name, bool behindMultiplexer)
    : TVQSimUnit(std::move(name), config.model, false, static_cast<std::size_t>(config.memoryKB) * 1024,
                 config.driver),
      config_(config),
      behindMultiplexer_(behindMultiplexer) {}

TVQSimAnswer TVQSimPanel::Handle(const std::vector<std::uint8_t>& frame) {
    return loader_ ? Loader(frame) : Application(frame);
}

// A firmware load is refused here; the host must send kRestart first to reach the loader.
TVQSimAnswer TVQSimPanel::Application(const Frame& frame) {
    switch (TVQSimFrame::Opcode(frame)) {
        case C::kClrMem:
            return ClearMemory(frame);
        case C::kStatusId:
            return Status(frame);
        case C::kReadMsg:
            return ReadMessage(frame);
        case C::kWriteMsg:
            return WriteMessage(frame);
        case C::kReadTag:
            return ReadTags(frame);
        case C::kWriteTag:
            return WriteTags(frame, kMaxTags);
        case C::kReadSysAttr:
            return ReadSystemAttributes(frame);
        case C::kWriteSysAttr:
            return WriteSystemAttributes(frame);
        case C::kLoadPlc:
            return LoadDriver(frame, config_.driver);
        case C::kReadPlcAttr:
            return ReadPlcAttributes(frame);
        case C::kWritePlcAttr:
            return WritePlcAttributes(frame);
        case C::kRestart:
            return Restart(frame);
        default:
            return Ack(frame, C::kInvalidCode, "not a panel command");
    }
}

TVQSimAnswer TVQSimPanel::Loader(const Frame& frame) {
    // Each frame uses up one count, whatever its opcode. With a count of 3 the first three
    // commands get no answer and the fourth is handled; even a restart sent meanwhile is lost.
    if (silentLeft_ > 0) {
        --silentLeft_;
        return Silent(frame, "restarting");
    }
    switch (TVQSimFrame::Opcode(frame)) {
        case C::kStatusId:
            return Status(frame);
        case C::kLoadExec:
            return LoadFirmware(frame);
        case C::kRestart:
            return Restart(frame);
        default:
            return Ack(frame, C::kInvalidCode, "in the loader");
    }
}

TVQSimAnswer TVQSimPanel::ClearMemory(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // This also erases the driver, so the next status reports ids 0 and 0. Configuration and
    // firmware stay.
    memory_.Clear();
    tagLoad_.Abort();
    driverLoad_.Abort();
    tagRead_.Reset();
    // The next message read must open a new dump with phase 1.
    dumpStarted_ = false;
    ++changes_;
    return Ack(frame, C::kOk, "");
}

TVQSimAnswer TVQSimPanel::Status(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // The clamp keeps the table index valid: model 0 uses the first row and model 9 the last. The
    // log line shows the configured number unchanged.
    const ModelBytes bytes = kModelBytes[std::clamp(config_.model, 1, 5) - 1];
    char letter = config_.revisionLetter;
    std::uint8_t number = config_.revisionNumber;
    // The id of loaded firmware takes precedence over the configured revision.
    if (const auto id = firmware_.Id()) {
        letter = id->revisionLetter;
        number = id->revisionNumber;
    }
    const std::vector<std::uint8_t> payload{
        config_.wrongModel ? kUnknownFamily : bytes.family,
        bytes.b6,
        bytes.b7,
        bytes.b8,
        static_cast<std::uint8_t>(letter),
        number,
        config_.memoryKB,
        memory_.driver.manufacturer,
        memory_.driver.model,
        static_cast<std::uint8_t>(memory_.driver.revision),
        0,
    };
    const std::string outcome = "status model " + std::to_string(config_.model) +
                                (config_.wrongModel ? " (as unknown)" : "") + " " + letter + "." +
                                std::to_string(number) + (loader_ ? " (loader)" : "");
    return Reply(C::kStatusId, payload, "", outcome);
}

// Extends the one-byte index past 255 by looking at the dump position. After slot 255 dumpNext_ is
// 256, so index 0 means slot 256, provided kLastSlot allows it. dumpNext_ is then 257, and index 0
// sent again still gives 256, which lets the host repeat a read whose reply was lost. Elsewhere
// the index is the slot.
int TVQSimPanel::SlotFor(std::uint8_t index) const {
    const int high = index + 256;
    if (high <= kLastSlot && (high == dumpNext_ || high == dumpNext_ - 1)) {
        return high;
    }
    return index;
}

TVQSimAnswer TVQSimPanel::ReadMessage(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != 8) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const std::uint8_t index = TVQSimFrame::Payload(frame)[0];
    const std::uint8_t phase = TVQSimFrame::Payload(frame)[1];
    int slot = index;
    // Phase 1 opens the dump at the index as it stands, without SlotFor, so a new dump can go back
    // to slot 0 after the high slots.
    if (phase == 1) {
        dumpStarted_ = true;
    } else if (phase != 0) {
        return Ack(frame, C::kInvalidByte, "phase " + std::to_string(phase));
    } else if (!dumpStarted_) {
        // Continuing needs an open dump; ClearMemory and Restart close it.
        return Ack(frame, C::kStartDumpNotRequested, "slot " + std::to_string(index));
    } else {
        slot = SlotFor(index);
    }
    // Follows the slot really answered, not the index received, so that SlotFor can tell both the
    // next slot and a repeat of this one.
    dumpNext_ = slot + 1;
    // Bytes 5-6 carry the slot; an erased slot reads as 0xFF throughout.
    std::vector<std::uint8_t> payload(2 + RecordSize(), 0xFF);
    // High byte first, so slot 256 goes out as 01 00 and the host can tell it from slot 0.
    payload[0] = static_cast<std::uint8_t>(slot >> 8);
    payload[1] = static_cast<std::uint8_t>(slot);
    const auto stored = memory_.messages.find(slot);
    // A record starts with its two number bytes, so index 2 is the first byte of content. The test
    // for end() must come first, as it guards the access. The result affects the log word alone; a
    // stored record is sent either way.
    const bool empty = stored == memory_.messages.end() || stored->second[2] == 0xFF;
    if (stored != memory_.messages.end()) {
        // Records stored by WriteMessage are RecordSize() bytes long and so exactly fill the
        // payload after the two slot bytes.
        std::copy(stored->second.begin(), stored->second.end(), payload.begin() + 2);
    }
    return Reply(C::kReadMsg, payload, "slot " + std::to_string(slot) + (phase == 1 ? " (start)" : ""),
                 empty ? "empty" : "message");
}

TVQSimAnswer TVQSimPanel::WriteMessage(const Frame& frame) {
    if (TVQSimFrame::PayloadSize(frame) != RecordSize()) {
        return Ack(frame, C::kInvalidLength, "length " + std::to_string(TVQSimFrame::Length(frame)));
    }
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    // The number comes high byte first: 01 07 is 1 * 256 + 7 = 263.
    const int number = p[0] << 8 | p[1];
    if (number < 1 || number > kLastMessageNumber) {
        return Ack(frame, C::kInvalidNumber, std::to_string(number));
    }
    // The number stays in the record, and an earlier record of the same number is replaced.
    memory_.messages[number].assign(p, p + RecordSize());
    ++changes_;
    // A blank message is stored like any other and counts as a change; only the log marks it.
    const bool blank = std::all_of(p + 2, p + RecordSize(), [](std::uint8_t b) { return b == 0xFF; });
    return Ack(frame, C::kOk, std::to_string(number) + (blank ? " blank" : ""));
}

TVQSimAnswer TVQSimPanel::ReadSystemAttributes(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // The padding is done on a copy. Attributes that were never written read as 31 bytes of 0xFF,
    // while memory_ stays empty.
    std::vector<std::uint8_t> payload = memory_.systemAttributes;
    payload.resize(kSystemAttributeSize, 0xFF);
    return Reply(C::kReadSysAttr, payload, "", memory_.systemAttributes.empty() ? "empty" : "stored");
}

TVQSimAnswer TVQSimPanel::WriteSystemAttributes(const Frame& frame) {
    if (TVQSimFrame::PayloadSize(frame) != kSystemAttributeSize) {
        return Ack(frame, C::kInvalidLength, "length " + std::to_string(TVQSimFrame::Length(frame)));
    }
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    memory_.systemAttributes.assign(p, p + kSystemAttributeSize);
    ++changes_;
    return Ack(frame, C::kOk, "");
}

// The check is sent low byte first behind a multiplexer and high byte first on a direct line, as
// PlcAttributesCheckOut expects. With no data, the place after the length and the place at the end
// are the same, so both layouts differ just in this byte order.
std::vector<std::uint8_t> TVQSimPanel::EmptyPlcAttributes() const {
    // Only the length (counting itself and the check) and the check over it.
    std::vector<std::uint8_t> bytes{4, 0};
    const std::uint16_t crc = TVQSimFrame::Crc16(bytes.data(), bytes.size());
    if (behindMultiplexer_) {
        bytes.push_back(static_cast<std::uint8_t>(crc));
        bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    } else {
        bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
        bytes.push_back(static_cast<std::uint8_t>(crc));
    }
    return bytes;
}

TVQSimAnswer TVQSimPanel::ReadPlcAttributes(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const bool empty = memory_.plcAttributes.empty();
    return Reply(C::kReadPlcAttr, empty ? EmptyPlcAttributes() : memory_.plcAttributes, "",
                 empty ? "empty" : "stored");
}

// Needs a size of at least 4, which WritePlcAttributes makes sure of; a smaller one would make
// size - 2 wrap around or read past the payload.
bool TVQSimPanel::PlcAttributesCheckOut(const std::uint8_t* p, std::size_t size) const {
    if (behindMultiplexer_) {
        // Check low byte first in front of the data, computed as if it stood at the end.
        std::vector<std::uint8_t> covered(size - 2);
        // For 10 bytes, p[0] and p[1] are the length, p[2] and p[3] the check and p[4] to p[9] the
        // data. The check is left out, so the sum runs over 8 bytes.
        covered[0] = p[0];
        covered[1] = p[1];
        std::copy(p + 4, p + size, covered.begin() + 2);
        const std::uint16_t crc = TVQSimFrame::Crc16(covered.data(), covered.size());
        return (p[2] | p[3] << 8) == crc;
    }
    // On a direct line the check is the last two bytes, high byte first, and covers all that
    // precedes it.
    const std::uint16_t crc = TVQSimFrame::Crc16(p, size - 2);
    return (p[size - 2] << 8 | p[size - 1]) == crc;
}

TVQSimAnswer TVQSimPanel::WritePlcAttributes(const Frame& frame) {
    const std::size_t size = TVQSimFrame::PayloadSize(frame);
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    // The length field counts itself, the data and the check: the whole payload.
    if (size < 4 || static_cast<std::size_t>(p[0] | p[1] << 8) != size) {
        return Ack(frame, C::kInvalidLength, "length " + std::to_string(size));
    }
    // Comes after the length test because the check relies on the size being verified.
    if (!PlcAttributesCheckOut(p, size)) {
        return Ack(frame, C::kChecksum, "check does not match");
    }
    // Length and check are kept with the data, so a read returns the block in the layout it was
    // written in.
    memory_.plcAttributes.assign(p, p + size);
    ++changes_;
    return Ack(frame, C::kOk, std::to_string(size) + " bytes");
}

// Moves between the two modes: from the application into the loader, and from the loader into the
// application if the firmware is complete, otherwise into the loader again.
TVQSimAnswer TVQSimPanel::Restart(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    std::string what;
    if (loader_ && firmware_.Ready()) {
        loader_ = false;
        what = "into the application";
    } else {
        // Into the loader, or back into it while no complete firmware is there; it takes
        // a while to come up and answers nothing meanwhile.
        loader_ = true;
        // A negative setting counts as no silence. The restart itself is still acknowledged below;
        // the silence begins with the next command.
        silentLeft_ = std::max(0, config_.restartSilentPolls);
        what = "into the loader";
    }
    // In either direction the dump and unfinished transfers end, while stored memory is kept and
    // changes_ does not move.
    dumpStarted_ = false;
    tagRead_.Reset();
    tagLoad_.Abort();
    driverLoad_.Abort();
    return Ack(frame, C::kOk, what);
}

// Gives an answer that is logged but marked as not to be sent. For a panel behind a multiplexer,
// Forward adds the port afterwards.
TVQSimAnswer TVQSimPanel::Silent(const Frame& frame, const std::string& why) const {
    TVQSimAnswer answer;
    answer.silent = true;
    answer.log = Name() + ": " + C::Name(TVQSimFrame::Opcode(frame)) + " -> silent (" + why + ")";
    return answer;
}

}  // namespace vq
