/*
 * Answers the host's frames on behalf of a multiplexer, or passes them to the panel on the
 * selected port. Handle looks at boot_ first, then picks out the port switch, and sends what is
 * left either to Own, when port_ is 0, or through Forward to a panel that answers as if connected
 * directly. The handlers check the frame length before they read a payload or change state, and a
 * refused command leaves the state as it was. Stored data, transfers in progress, firmware and the
 * change counter belong to the TVQSimUnit base, which also serves the panels.
 */
#include "TVQSimMultiplexer.h"

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"

namespace vq {

namespace {
using C = TVQSimCommand;

// The family goes out as an ASCII character, so the status reply carries 0x34 here and not the
// value 4.
constexpr std::uint8_t kFamily = '4';
constexpr std::uint8_t kUnknownFamily = '9';

// Shifting instead of copying memory gives low byte first on any host: 32768 (0x8000) is appended
// as 00 80 00 00.
void PutLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
}  // namespace

// Panels are made once, here, and an unconfigured port keeps a null pointer, which Forward turns
// into silence. The final true tells the panel that it sits behind a multiplexer, which changes
// where and in which byte order it expects the check of its PLC attributes.
TVQSimMultiplexer::TVQSimMultiplexer(const TVQSimMuxConfig& config)
    : TVQSimUnit("mux", kModel, true, config.memoryBytes, config.driver),
      config_(config),
      attributeRead_(2),
      attributeLoad_(config.memoryBytes) {
    for (int port = 1; port <= kPorts; ++port) {
        if (const auto& panel = config.ports[port - 1]) {
            panels_[port - 1] = std::make_unique<TVQSimPanel>(*panel, "port " + std::to_string(port), true);
        }
    }
}

// Adds the panels' counts to the multiplexer's own, so a write to any panel raises the total too:
// 2 changes here and 3 on port 1 give 5.
std::uint64_t TVQSimMultiplexer::ChangeCount() const {
    std::uint64_t count = changes_;
    for (const auto& panel : panels_) {
        if (panel) {
            count += panel->ChangeCount();
        }
    }
    return count;
}

// Port 0 and numbers outside the range also give null, so callers need no range check of their
// own. The multiplexer keeps ownership of the panel.
TVQSimPanel* TVQSimMultiplexer::Panel(int port) {
    return port >= 1 && port <= kPorts ? panels_[port - 1].get() : nullptr;
}

const TVQSimPanel* TVQSimMultiplexer::Panel(int port) const {
    return port >= 1 && port <= kPorts ? panels_[port - 1].get() : nullptr;
}

TVQSimAnswer TVQSimMultiplexer::Handle(const std::vector<std::uint8_t>& frame) {
    // This test has to come before the port switch: in the boot loader a switch is refused like
    // other application commands.
    if (boot_) {
        return Boot(frame);
    }
    // The multiplexer itself takes the port switch, whichever port is selected.
    if (TVQSimFrame::Opcode(frame) == C::kSwitchPrt) {
        return SwitchPort(frame);
    }
    return port_ == 0 ? Own(frame) : Forward(frame);
}

TVQSimAnswer TVQSimMultiplexer::SwitchPort(const Frame& frame) {
    // The payload byte may be read only once the length has shown that it is there.
    if (TVQSimFrame::Length(frame) != 7) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const std::uint8_t port = TVQSimFrame::Payload(frame)[0];
    // Ports 0 to 5 pass, 0 meaning the multiplexer itself. A refused 6 leaves the earlier
    // selection in force.
    if (port > kPorts) {
        return Ack(frame, C::kInvalidByte, std::to_string(port));
    }
    // An empty port can be selected and is acknowledged; the host notices the missing panel when
    // the next command gets no reply.
    port_ = port;
    return Ack(frame, C::kOk, std::to_string(port) + (port != 0 && !Panel(port) ? " (no panel)" : ""));
}

TVQSimAnswer TVQSimMultiplexer::Forward(const Frame& frame) {
    TVQSimPanel* panel = Panel(port_);
    if (!panel) {
        TVQSimAnswer answer;
        answer.silent = true;
        answer.port = port_;
        answer.log = "port " + std::to_string(port_) + ": " + C::Name(TVQSimFrame::Opcode(frame)) +
                     " -> silent (no panel)";
        return answer;
    }
    TVQSimAnswer answer = panel->Handle(frame);
    // The port is set here because the panel code does not set it; the silent answer above carries
    // it as well.
    answer.port = port_;
    return answer;
}

TVQSimAnswer TVQSimMultiplexer::Own(const Frame& frame) {
    // Message and system attribute commands belong to panels and end in the default case. So does
    // a firmware load, which is taken in Boot and needs kExecBoot first.
    switch (TVQSimFrame::Opcode(frame)) {
        case C::kClrMem:
            return ClearMemory(frame);
        case C::kStatusId:
            return Status(frame);
        case C::kReadTag:
            return ReadTags(frame);
        case C::kWriteTag:
            return WriteTags(frame, kMaxTags);
        case C::kReadMuxPlcAttr:
            return ReadPlcAttributes(frame);
        case C::kWriteMuxPlcAttr:
            return WritePlcAttributes(frame);
        case C::kLoadPlc:
            return LoadDriver(frame, config_.driver);
        case C::kExecBoot:
            return ExecBoot(frame);
        case C::kExecExec:
            return ExecExec(frame);
        case C::kRestart:
            return Restart(frame);
        default:
            return Ack(frame, C::kInvalidCode, "not a multiplexer command");
    }
}

// Reduced command set of the boot loader. Memory commands get kInvalidCode until ExecExec has
// brought the application back.
TVQSimAnswer TVQSimMultiplexer::Boot(const Frame& frame) {
    switch (TVQSimFrame::Opcode(frame)) {
        case C::kStatusId:
            return Status(frame);
        case C::kExecBoot:
            return ExecBoot(frame);
        case C::kExecExec:
            return ExecExec(frame);
        case C::kLoadExec:
            return LoadFirmware(frame);
        default:
            return Ack(frame, C::kInvalidCode, "in the boot loader");
    }
}

TVQSimAnswer TVQSimMultiplexer::ClearMemory(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // Unfinished loads and read positions go together with the data, so that no transfer continues
    // across the clear. The firmware and the panels on the ports keep their state.
    memory_.Clear();
    tagLoad_.Abort();
    attributeLoad_.Abort();
    driverLoad_.Abort();
    tagRead_.Reset();
    attributeRead_.Reset();
    ++changes_;
    return Ack(frame, C::kOk, "");
}

TVQSimAnswer TVQSimMultiplexer::Status(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // The configured revision holds until loaded firmware supplies an id; from then on the status
    // reports that one.
    char letter = config_.revisionLetter;
    std::uint8_t number = config_.revisionNumber;
    if (const auto id = firmware_.Id()) {
        letter = id->revisionLetter;
        number = id->revisionNumber;
    }
    // The reply has 18 bytes: these five, two 32-bit numbers, three for the driver and two zeros.
    std::vector<std::uint8_t> payload{config_.wrongModel ? kUnknownFamily : kFamily, 0, 0,
                                      static_cast<std::uint8_t>(letter), number};
    PutLittleEndian32(payload, 0);
    PutLittleEndian32(payload, config_.memoryBytes);
    payload.push_back(memory_.driver.manufacturer);
    payload.push_back(memory_.driver.model);
    payload.push_back(static_cast<std::uint8_t>(memory_.driver.revision));
    payload.push_back(0);
    payload.push_back(0);
    return Reply(C::kStatusId, payload, "",
                 std::string("status multiplexer") + (config_.wrongModel ? " (as unknown)" : "") + " " +
                     letter + "." + std::to_string(number) + (boot_ ? " (boot)" : ""));
}

// Builds the smallest block CheckPlcAttributes accepts: length 4 for two length and two check
// bytes, with the check taken over 04 00.
std::vector<std::uint8_t> TVQSimMultiplexer::EmptyPlcAttributes() {
    std::vector<std::uint8_t> bytes{4, 0};
    const std::uint16_t crc = TVQSimFrame::Crc16(bytes.data(), bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(crc));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return bytes;
}

// The size is tested first so that the length bytes exist when read. A 260-byte block must begin
// 04 01, since 4 + 1 * 256 = 260. A wrong length gives kInvalidLoadFormat, a wrong check
// kChecksum.
std::uint8_t TVQSimMultiplexer::CheckPlcAttributes(const std::vector<std::uint8_t>& block) {
    // Length (counting itself, the data and the check), data, check low byte first.
    if (block.size() < 4 || static_cast<std::size_t>(block[0] | block[1] << 8) != block.size()) {
        return C::kInvalidLoadFormat;
    }
    const std::size_t n = block.size();
    const std::uint16_t crc = TVQSimFrame::Crc16(block.data(), n - 2);
    return (block[n - 2] | block[n - 1] << 8) == crc ? C::kOk : C::kChecksum;
}

TVQSimAnswer TVQSimMultiplexer::ReadPlcAttributes(const Frame& frame) {
    // The empty block is made up for the reply and not stored, so memory_ still shows that nothing
    // was written.
    const bool empty = memory_.muxPlcAttributes.empty();
    return ReadBlock(frame, attributeRead_, C::kReadMuxPlcAttr,
                     empty ? EmptyPlcAttributes() : memory_.muxPlcAttributes, empty ? " empty" : "");
}

TVQSimAnswer TVQSimMultiplexer::WritePlcAttributes(const Frame& frame) {
    // The shared load routine is given the check to apply and the field for the result, the same
    // field ReadPlcAttributes serves.
    return LoadChecked(frame, attributeLoad_, CheckPlcAttributes, memory_.muxPlcAttributes);
}

TVQSimAnswer TVQSimMultiplexer::ExecBoot(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // Stored data is kept, and a repeated command in the boot loader is simply acknowledged again.
    boot_ = true;
    port_ = 0;
    return Ack(frame, C::kOk, "into the boot loader");
}

TVQSimAnswer TVQSimMultiplexer::ExecExec(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // Without complete firmware there is nothing to start, so the device stays in the boot loader.
    if (!firmware_.Ready()) {
        return Ack(frame, C::kInvalidLoadFormat, "no complete firmware");
    }
    boot_ = false;
    return Ack(frame, C::kOk, "into the application");
}

TVQSimAnswer TVQSimMultiplexer::Restart(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    // Comes here only with the multiplexer itself selected, as otherwise the command goes to the
    // panel. Unlike a panel's restart it enters no loader and causes no silence; stored data stays
    // and block reads start over.
    port_ = 0;
    tagRead_.Reset();
    attributeRead_.Reset();
    return Ack(frame, C::kOk, "");
}

}  // namespace vq
