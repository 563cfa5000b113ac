/*
 * Runs command and reply exchanges over one byte channel. Transact has a command framed, sends it,
 * lets ReceiveFrame collect and check the answer in receive_, and hands that frame to
 * MakeResponse, which picks the response class by opcode. A received frame is only a view into
 * receive_, so the next receive overwrites it. Failures of the line while receiving are kept as a
 * number in lastLinkError_, failures to open, set or write as text in errorText_ and
 * systemErrorText_. Configure must have set the speed and time-outs before an exchange; the
 * constructors and OpenPort see to that.
 */
#include "TVQXComm.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>

#include "Crc16.h"
#include "TVQCommTrace.h"
#include "TVQErrorResp.h"
#include "TVQMsgResp.h"
#include "TVQMuxPlcAttrResp.h"
#include "TVQMuxStatusIdResp.h"
#include "TVQPlcAttrResp.h"
#include "TVQStatusIdResp.h"
#include "TVQStdResp.h"
#include "TVQSysAttrResp.h"
#include "TVQTagResp.h"
#include "TVQTtyTransport.h"
#include "TVQWriteSysAttrCmd.h"
#include "model/TVQProject.h"
#include "platform/SerialOpenReason.h"
#include "platform/SerialPort.h"

namespace vq {

namespace {

// Shared by the links that have no speed of their own; a new value reaches such a link only at its
// next Configure.
std::atomic<std::uint32_t> commBaudRate{TVQXComm::kPanelBaudRate};

// The local password: four bytes of the system-attribute layout.
constexpr std::size_t kPasswordFirst = TVQWriteSysAttrCmd::kLocalPassword;
// With the password at offset 16, its bytes are 16 to 19.
constexpr std::size_t kPasswordLast = kPasswordFirst + 3;

// A device that opened but is no serial line is a setting failure (C004); otherwise C003.
// Either way what the user can do about it follows on the next line.
std::string OpenFailureText(const std::string& device, const SerialPort& port) {
    if (port.LastOpenFailure() == SerialPort::OpenFailure::kSetup) {
        return std::string(TVQXComm::kConfigureErrorText) + "\n" +
               (port.ErrorNumber() == ENOTTY ? SerialOpenReason::NotSerial(device) : port.ErrorText());
    }
    return std::string(TVQXComm::kOpenErrorText) + "\n" +
           SerialOpenReason::Explain(device, port.ErrorNumber());
}

}  // namespace

TVQXComm::TVQXComm(const std::string& portName, const TVQProject* project) : project_(project) {
    OpenPort(portName);
}

TVQXComm::TVQXComm(std::unique_ptr<TVQTransport> transport, const TVQProject* project)
    : transport_(std::move(transport)), project_(project) {
    // Without a channel the link stays closed, and the methods that use transport_ test it first.
    if (!transport_) {
        errorText_ = kOpenErrorText;
        return;
    }
    open_ = Configure();
}

TVQXComm::~TVQXComm() = default;

bool TVQXComm::OpenPort(const std::string& name) {
    // The old channel goes first: devices are opened exclusively, so reopening the same one could
    // otherwise collide with this link's own hold on it.
    transport_.reset();
    open_ = false;
    systemErrorText_.clear();
    auto tty = std::make_unique<TVQTtyTransport>();
    const std::string device = SerialPort::DeviceForPort(name);
    if (!tty->Open(device)) {
        errorText_ = OpenFailureText(device, tty->Port());
        systemErrorText_ = tty->ErrorText();
        return false;
    }
    transport_ = std::move(tty);
    open_ = Configure();
    return open_;
}

bool TVQXComm::Configure() {
    // Any SetReadTimeout value is dropped here. With the normal values a read of 10 bytes may take
    // 10 * 10 + 2500 = 2600 ms in all.
    timeouts_ = kNormalTimeouts;
    if (transport_ && transport_->SetTimeouts(timeouts_) && transport_->SetLine(BaudRate())) return true;
    open_ = false;
    errorText_ = kConfigureErrorText;
    systemErrorText_ = transport_ ? transport_->ErrorText() : std::string();
    return false;
}

// The per-byte multiplier stays, so a read of n bytes may take 10 * n + ms in all.
bool TVQXComm::SetReadTimeout(unsigned ms) {
    timeouts_.readInterval = ms;
    timeouts_.readTotalConstant = ms;
    return transport_ && transport_->SetTimeouts(timeouts_);
}

bool TVQXComm::IsSecretByte(const std::uint8_t* frame, std::size_t position) {
    const std::uint8_t opcode = frame[4];
    const std::uint8_t length = frame[1];
    // The frame must reach past byte 19 with two checksum bytes behind it, hence at least length
    // 21. Positions below 5 are refused whatever the opcode byte holds, so an opcode left from an
    // earlier frame cannot matter while the head of a new one is traced. For length 37, bytes 16
    // to 19, 36 and 37 are masked.
    if (position < 5 || (opcode != 184 && opcode != 185) || length < kPasswordLast + 2) return false;
    // The checksum over the password would give away 16 of its 32 bits.
    return (position >= kPasswordFirst && position <= kPasswordLast) || position + 1u >= length;
}

bool TVQXComm::SendFrame(std::span<const std::uint8_t> frame) {
    // Traced before the write, so the trace also shows a frame whose write then fails. The size
    // test keeps IsSecretByte from reading an opcode that is not there.
    if (TVQCommTrace::IsOpen()) {
        for (std::size_t i = 0; i < frame.size(); ++i) {
            TVQCommTrace::Byte(frame[i], frame.size() > 4 && IsSecretByte(frame.data(), i));
        }
    }
    // A link that never opened keeps its C003 or C004 text.
    if (!transport_) return false;
    if (transport_->Write(frame.data(), frame.size())) return true;
    open_ = false;
    errorText_ = kWriteErrorText;
    systemErrorText_ = transport_->ErrorText();
    return false;
}

int TVQXComm::ReadByte() { return transport_ ? transport_->ReadByte() : -1; }

// Nothing is checked against the buffer size here; the caller keeps position + n within receive_.
std::size_t TVQXComm::ReadInto(std::size_t position, std::size_t n) {
    return transport_ ? transport_->ReadBytes(receive_.data() + position, n) : 0;
}

std::span<const std::uint8_t> TVQXComm::FailReceive(int linkError) {
    lastLinkError_ = linkError;
    return {};
}

std::span<const std::uint8_t> TVQXComm::ReceiveFrame() {
    TVQCommTrace::Caption("Panel said:");
    // Waiting for the start byte.
    int allowance = kStrayAllowance;
    // Up to 100 stray bytes are skipped; the 101st ends the wait and is reported as a time-out, so
    // a noisy line cannot hold the loop forever.
    for (;;) {
        const int b = ReadByte();
        if (b < 0) return FailReceive(TVQErrorResp::kTimeout);
        TVQCommTrace::Byte(static_cast<std::uint8_t>(b));
        if (b == kStartByte) break;
        if (allowance == 0) return FailReceive(TVQErrorResp::kTimeout);
        --allowance;
    }
    receive_[0] = kStartByte;
    if (ReadInto(1, 1) != 1) return FailReceive(TVQErrorResp::kTimeout);
    const int length = receive_[1];
    TVQCommTrace::Byte(receive_[1]);
    // A length below the smallest frame cannot hold an opcode and a checksum; refusing
    // it at once keeps every store inside the buffer.
    if (length >= kMaxReplyLength || length < TVQXCmd::kMinLength) return FailReceive(TVQErrorResp::kLength);
    // The length says how many bytes follow: they are waited for together.
    const std::size_t body = static_cast<std::size_t>(length) - 1;
    // For length 6 the body is 5 bytes, positions 2 to 6. What did arrive of a short body is
    // traced before the time-out is reported.
    const std::size_t got = ReadInto(2, body);
    for (std::size_t position = 2; position < 2 + got; ++position) {
        TVQCommTrace::Byte(receive_[position], IsSecretByte(receive_.data(), position));
    }
    if (got < body) return FailReceive(TVQErrorResp::kTimeout);
    // The checksum covers the length byte up to the last payload byte and travels low byte first.
    // For length 6 it covers bytes 1 to 4 and sits in bytes 5 and 6.
    const std::uint16_t crc = Crc16(receive_.data() + 1, static_cast<std::size_t>(length - 2));
    const std::uint16_t sent = static_cast<std::uint16_t>(receive_[length - 1] | receive_[length] << 8);
    if (crc != sent) return FailReceive(TVQErrorResp::kChecksum);
    return {receive_.data(), static_cast<std::size_t>(length + 1)};
}

// Being an error response, this makes Transact resend just as a lost or damaged reply does.
std::unique_ptr<TVQXResp> TVQXComm::TooShort() {
    lastLinkError_ = TVQErrorResp::kLength;
    return std::make_unique<TVQErrorResp>(TVQErrorResp::kLength);
}

std::unique_ptr<TVQXResp> TVQXComm::MakeResponse(std::span<const std::uint8_t> frame) {
    if (frame.empty()) return std::make_unique<TVQErrorResp>(lastLinkError_);
    // A reply too short for what its class reads is refused rather than decoded from
    // whatever an earlier reply left in the buffer.
    if (!TVQXResp::Reaches(frame, 4)) return TooShort();
    // Looked up for each reply, so a change of current panel counts from the next one. Without a
    // project, replies are decoded with no panel and as single-panel.
    const TVQPanel* panel = project_ != nullptr ? project_->CurrentPanel() : nullptr;
    const bool multiPanel = project_ != nullptr && project_->IsMultiPanel();
    switch (frame[4]) {
        case TVQStdResp::kOpcode:
            if (!TVQStdResp::IsComplete(frame)) return TooShort();
            return std::make_unique<TVQStdResp>(frame);
        case TVQStatusIdResp::kOpcode:
            // Both status replies share one opcode; only the length byte tells the multiplexer's
            // from a panel's.
            if (frame[1] == TVQMuxStatusIdResp::kLength) {
                if (!TVQMuxStatusIdResp::IsComplete(frame)) return TooShort();
                return std::make_unique<TVQMuxStatusIdResp>(frame);
            }
            if (!TVQStatusIdResp::IsComplete(frame)) return TooShort();
            return std::make_unique<TVQStatusIdResp>(frame);
        case TVQMuxPlcAttrResp::kOpcode:
            if (!TVQMuxPlcAttrResp::IsComplete(frame)) return TooShort();
            return std::make_unique<TVQMuxPlcAttrResp>(frame);
        case TVQMsgResp::kOpcode:
            if (!TVQMsgResp::IsComplete(frame, panel != nullptr && panel->IsSetPointPanel()))
                return TooShort();
            return std::make_unique<TVQMsgResp>(frame, panel);
        case TVQTagResp::kOpcode:
            if (!TVQTagResp::IsComplete(frame)) return TooShort();
            return std::make_unique<TVQTagResp>(frame);
        case TVQSysAttrResp::kOpcode:
            if (!TVQSysAttrResp::IsComplete(frame)) return TooShort();
            return std::make_unique<TVQSysAttrResp>(frame);
        case TVQPlcAttrResp::kOpcode:
            if (!TVQPlcAttrResp::IsComplete(frame, multiPanel)) return TooShort();
            return std::make_unique<TVQPlcAttrResp>(frame, multiPanel);
        default:
            // Null is not an error response, so Transact returns it without resending.
            return nullptr;
    }
}

void TVQXComm::Tell(LineState state) const {
    if (lineWatch_) lineWatch_(state);
}

// Running out of memory gives null; any other exception, such as one thrown by the line watch,
// would end the program because of noexcept.
std::unique_ptr<TVQXResp> TVQXComm::Transact(TVQXCmd& command) noexcept {
    try {
        const std::span<const std::uint8_t> frame = command.BuildFrame();
        if (frame.empty()) return nullptr;
        for (int attempt = 0;; ++attempt) {
            TVQCommTrace::Caption("I said:");
            // Done before each attempt, so a late reply to the first is not taken for the answer
            // to the second.
            if (transport_) transport_->DiscardInput();
            SendFrame(frame);
            Tell(LineState::kBusy);
            std::span<const std::uint8_t> received = ReceiveFrame();
            // A line that echoes what it is sent (some half-duplex adapters do) shows our
            // own frame first; no reply is ever the very frame of its command.
            if (std::ranges::equal(received, frame)) received = ReceiveFrame();
            std::unique_ptr<TVQXResp> response = MakeResponse(received);
            // Only the first attempt can be repeated; a second error response is returned to the
            // caller.
            if (attempt == 0 && dynamic_cast<const TVQErrorResp*>(response.get()) != nullptr) continue;
            Tell(LineState::kIdle);
            return response;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void TVQXComm::SetCommBaudRate(std::uint32_t baud) { commBaudRate = baud; }

std::uint32_t TVQXComm::CommBaudRate() { return commBaudRate; }

bool TVQXComm::ChangeBaudRate(std::uint32_t baud) {
    // A link with its own speed changes alone; otherwise the application-wide speed changes for
    // the other links too. A baud of 0 on a link with its own speed returns it to the
    // application-wide one.
    if (HasOwnBaudRate()) {
        ownBaud_ = baud;
    } else {
        SetCommBaudRate(baud);
    }
    return Configure();
}

void TVQXComm::OpenCommTrace(const std::string& path) { TVQCommTrace::Open(path); }

void TVQXComm::CloseCommTrace() { TVQCommTrace::Close(); }

void TVQXComm::CommTraceNote(const std::string& text) { TVQCommTrace::Note(text); }

}  // namespace vq
