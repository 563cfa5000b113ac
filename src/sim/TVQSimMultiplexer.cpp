#include "TVQSimMultiplexer.h"

#include "TVQSimCommand.h"
#include "TVQSimFrame.h"
#include "TVQSimImageHeader.h"

namespace vq {

namespace {
using C = TVQSimCommand;

constexpr std::size_t kFirmwareCapacity = 1u << 20;
constexpr std::uint8_t kFamily = '4';
constexpr std::uint8_t kUnknownFamily = '9';

std::string BlockText(const C::Block& block) {
    return "block " + std::to_string(block.number) + " phase " + std::to_string(block.phase) + " n " +
           std::to_string(block.n);
}

void PutLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}
}  // namespace

TVQSimMultiplexer::TVQSimMultiplexer(const TVQSimMuxConfig& config)
    : config_(config),
      firmware_(kModel, kFirmwareCapacity, true),
      attributeRead_(2),
      tagLoad_(config.memoryBytes),
      attributeLoad_(config.memoryBytes),
      driverLoad_(config.memoryBytes) {
    memory_.driver = config.driver;
    for (int port = 1; port <= kPorts; ++port) {
        if (const auto& panel = config.ports[port - 1]) {
            panels_[port - 1] = std::make_unique<TVQSimPanel>(*panel, "port " + std::to_string(port), true);
        }
    }
}

std::uint64_t TVQSimMultiplexer::ChangeCount() const {
    std::uint64_t count = changes_;
    for (const auto& panel : panels_) {
        if (panel) {
            count += panel->ChangeCount();
        }
    }
    return count;
}

TVQSimPanel* TVQSimMultiplexer::Panel(int port) {
    return port >= 1 && port <= kPorts ? panels_[port - 1].get() : nullptr;
}

const TVQSimPanel* TVQSimMultiplexer::Panel(int port) const {
    return port >= 1 && port <= kPorts ? panels_[port - 1].get() : nullptr;
}

TVQSimAnswer TVQSimMultiplexer::Handle(const std::vector<std::uint8_t>& frame) {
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
    if (TVQSimFrame::Length(frame) != 7) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const std::uint8_t port = TVQSimFrame::Payload(frame)[0];
    if (port > kPorts) {
        return Ack(frame, C::kInvalidByte, std::to_string(port));
    }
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
    answer.port = port_;
    return answer;
}

TVQSimAnswer TVQSimMultiplexer::Own(const Frame& frame) {
    switch (TVQSimFrame::Opcode(frame)) {
        case C::kClrMem:
            return ClearMemory(frame);
        case C::kStatusId:
            return Status(frame);
        case C::kReadTag:
            return ReadTags(frame);
        case C::kWriteTag:
            return WriteTags(frame);
        case C::kReadMuxPlcAttr:
            return ReadPlcAttributes(frame);
        case C::kWriteMuxPlcAttr:
            return WritePlcAttributes(frame);
        case C::kLoadPlc:
            return LoadDriver(frame);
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
    char letter = config_.revisionLetter;
    std::uint8_t number = config_.revisionNumber;
    if (const auto id = firmware_.Id()) {
        letter = id->revisionLetter;
        number = id->revisionNumber;
    }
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

TVQSimAnswer TVQSimMultiplexer::ReadTags(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != 8) {
        return Ack(frame, C::kInvalidLength, "");
    }
    static const std::vector<std::uint8_t> kEmptyTable{0, 0, 0};
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    const auto reply = tagRead_.Serve(memory_.tagTable.empty() ? kEmptyTable : memory_.tagTable, p[0], p[1]);
    const std::string what = "block " + std::to_string(p[0]) + " phase " + std::to_string(p[1]);
    if (reply.code != C::kOk) {
        return Ack(frame, reply.code, what);
    }
    const bool last = (reply.payload[1] & TVQSimBlockRead::kLastFlag) != 0;
    return Reply(C::kReadTag, reply.payload, what,
                 std::to_string(reply.payload[2]) + " bytes" + (last ? " (last)" : ""));
}

TVQSimAnswer TVQSimMultiplexer::WriteTags(const Frame& frame) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    auto result = tagLoad_.Take(block.number, block.phase, block.data, block.n);
    if (result.code == C::kOk && result.finished) {
        const std::uint8_t check = C::CheckTagTable(tagLoad_.Image(), kMaxTags);
        if (check != C::kOk) {
            tagLoad_.Refuse(check);
            return Ack(frame, check, BlockText(block));
        }
        memory_.tagTable = tagLoad_.TakeImage();
        ++changes_;
    }
    return Ack(frame, result.code, BlockText(block) + (result.repeated ? " (again)" : ""));
}

std::vector<std::uint8_t> TVQSimMultiplexer::EmptyPlcAttributes() {
    std::vector<std::uint8_t> bytes{4, 0};
    const std::uint16_t crc = TVQSimFrame::Crc16(bytes.data(), bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(crc));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    return bytes;
}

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
    if (TVQSimFrame::Length(frame) != 8) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const std::uint8_t* p = TVQSimFrame::Payload(frame);
    const bool empty = memory_.muxPlcAttributes.empty();
    const auto reply =
        attributeRead_.Serve(empty ? EmptyPlcAttributes() : memory_.muxPlcAttributes, p[0], p[1]);
    const std::string what = "block " + std::to_string(p[0]) + " phase " + std::to_string(p[1]);
    if (reply.code != C::kOk) {
        return Ack(frame, reply.code, what);
    }
    const bool last = (reply.payload[1] & TVQSimBlockRead::kLastFlag) != 0;
    return Reply(
        C::kReadMuxPlcAttr, reply.payload, what,
        std::to_string(reply.payload[2]) + " bytes" + (last ? " (last)" : "") + (empty ? " empty" : ""));
}

TVQSimAnswer TVQSimMultiplexer::WritePlcAttributes(const Frame& frame) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    auto result = attributeLoad_.Take(block.number, block.phase, block.data, block.n);
    if (result.code == C::kOk && result.finished) {
        const std::uint8_t check = CheckPlcAttributes(attributeLoad_.Image());
        if (check != C::kOk) {
            attributeLoad_.Refuse(check);
            return Ack(frame, check, BlockText(block));
        }
        memory_.muxPlcAttributes = attributeLoad_.TakeImage();
        ++changes_;
    }
    return Ack(frame, result.code, BlockText(block) + (result.repeated ? " (again)" : ""));
}

TVQSimAnswer TVQSimMultiplexer::LoadDriver(const Frame& frame) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    auto result = driverLoad_.Take(block.number, block.phase, block.data, block.n);
    if (result.code == C::kOk && result.finished) {
        memory_.driverImage = driverLoad_.TakeImage();
        memory_.driver = TVQSimImageHeader::Driver(memory_.driverImage).value_or(config_.driver);
        ++changes_;
    }
    return Ack(frame, result.code, BlockText(block) + (result.repeated ? " (again)" : ""));
}

TVQSimAnswer TVQSimMultiplexer::LoadFirmware(const Frame& frame) {
    C::Block block;
    if (!C::ParseBlock(frame, block)) {
        return Ack(frame, C::kInvalidLength, "");
    }
    const auto result = firmware_.TakeBlock(block.number, block.phase, block.data, block.n);
    if (result.started) {
        memory_.Clear();
        ++changes_;
    }
    if (result.finished) {
        ++changes_;
    }
    return Ack(frame, result.code,
               BlockText(block) + (result.repeated ? " (again)" : "") +
                   (result.finished ? " (firmware complete)" : ""));
}

TVQSimAnswer TVQSimMultiplexer::ExecBoot(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
    boot_ = true;
    port_ = 0;
    return Ack(frame, C::kOk, "into the boot loader");
}

TVQSimAnswer TVQSimMultiplexer::ExecExec(const Frame& frame) {
    if (TVQSimFrame::Length(frame) != TVQSimFrame::kMinLength) {
        return Ack(frame, C::kInvalidLength, "");
    }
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
    port_ = 0;
    tagRead_.Reset();
    attributeRead_.Reset();
    return Ack(frame, C::kOk, "");
}

TVQSimAnswer TVQSimMultiplexer::Ack(const Frame& frame, std::uint8_t code, const std::string& what) const {
    const std::uint8_t opcode = TVQSimFrame::Opcode(frame);
    TVQSimAnswer answer;
    answer.frame = TVQSimFrame::Ack(opcode, code);
    answer.log =
        "mux: " + C::Name(opcode) + (what.empty() ? "" : " " + what) + " -> result " + std::to_string(code);
    return answer;
}

TVQSimAnswer TVQSimMultiplexer::Reply(std::uint8_t opcode, const std::vector<std::uint8_t>& payload,
                                      const std::string& request, const std::string& outcome) const {
    TVQSimAnswer answer;
    answer.frame = TVQSimFrame::Reply(opcode, payload);
    answer.log = "mux: " + C::Name(opcode) + (request.empty() ? "" : " " + request) + " -> " + outcome;
    return answer;
}

}  // namespace vq
