// The link to one panel or multiplexer: sends a command frame, receives and checks the
// reply frame, turns it into a response, resends once when the reply is lost or
// damaged, and traces every byte when a trace file is open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "TVQTransport.h"
#include "TVQXCmd.h"
#include "TVQXResp.h"

namespace vq {

class TVQProject;

class TVQXComm {
public:
    static constexpr const char* kOpenErrorText = "Error C003: Error opening port";
    static constexpr const char* kConfigureErrorText =
        "Error C004: Error in setting communication attributes";
    static constexpr const char* kWriteErrorText = "Error Writing File";
    // Stray bytes tolerated before a start byte.
    static constexpr int kStrayAllowance = 100;
    // Replies with this length byte or more are refused.
    static constexpr std::uint8_t kMaxReplyLength = 70;
    static constexpr std::uint8_t kStartByte = 0xAA;
    // The normal time-outs (milliseconds).
    static constexpr TVQTimeouts kNormalTimeouts{20, 10, 2500, 10, 10};
    // The link speeds: a panel connected directly, and a multiplexer.
    static constexpr std::uint32_t kPanelBaudRate = 9600;
    static constexpr std::uint32_t kMultiplexerBaudRate = 38400;

    // Opens the named port (COM1 ... COM4 as mapped, or a device path). The project is
    // needed only to decode message and PLC attribute replies and must outlive the link.
    explicit TVQXComm(const std::string& portName, const TVQProject* project = nullptr);
    // Runs over a given channel (the simulator's, a test's); configures it at once.
    explicit TVQXComm(std::unique_ptr<TVQTransport> transport, const TVQProject* project = nullptr);
    ~TVQXComm();
    TVQXComm(const TVQXComm&) = delete;
    TVQXComm& operator=(const TVQXComm&) = delete;

    // Opens the device exclusively and configures it. On failure the C003 text with the
    // reason on its next line (no such device, busy, permission denied), or the C004 text
    // for a device that opened but is no terminal.
    bool OpenPort(const std::string& name);
    // The normal time-outs and the line at the link's speed (BaudRate()).
    bool Configure();
    // Read interval and total constant both ms, the other time-outs kept (until the next
    // Configure).
    bool SetReadTimeout(unsigned ms);

    // Writes the whole frame; on failure the link is no longer open and the error text
    // is "Error Writing File".
    bool SendFrame(std::span<const std::uint8_t> frame);
    // One byte, or -1 when none came within the time-out or the read failed.
    int ReadByte();
    // The next valid reply frame (in the receive buffer), or an empty span with
    // LastLinkError saying why.
    std::span<const std::uint8_t> ReceiveFrame();
    // Sends the command and returns its reply, resending once when no valid reply came.
    // Null when the reply's opcode is unknown or the command cannot be framed.
    std::unique_ptr<TVQXResp> Transact(TVQXCmd& command) noexcept;
    // The response for a frame by its opcode; an empty frame gives the last link error.
    std::unique_ptr<TVQXResp> MakeResponse(std::span<const std::uint8_t> frame);

    bool IsOpen() const { return open_; }
    const std::string& ErrorText() const { return errorText_; }
    // The operating system's reason behind the last open, setting or write failure.
    const std::string& SystemErrorText() const { return systemErrorText_; }
    int LastLinkError() const { return lastLinkError_; }
    TVQTransport* Transport() { return transport_.get(); }

    // What Transact tells about the line: kBusy once the command is written and its reply
    // awaited, kIdle once the exchange is over (the owner may hold work back until the
    // next command is out).
    enum class LineState { kBusy, kIdle };
    using LineWatch = std::function<void(LineState)>;
    void SetLineWatch(LineWatch watch) { lineWatch_ = std::move(watch); }

    // The application-wide link speed Configure applies (kPanelBaudRate at start) to a
    // link without a speed of its own.
    static void SetCommBaudRate(std::uint32_t baud);
    static std::uint32_t CommBaudRate();

    // A speed of this link's own, which Configure applies whatever the application-wide
    // one is, so that links on several ports at once each keep theirs (0: the
    // application-wide speed again). Takes effect at the next Configure.
    void SetOwnBaudRate(std::uint32_t baud) { ownBaud_ = baud; }
    bool HasOwnBaudRate() const { return ownBaud_ != 0; }
    // The speed Configure applies: the link's own, else the application-wide one.
    std::uint32_t BaudRate() const { return ownBaud_ != 0 ? ownBaud_ : CommBaudRate(); }
    // An operation turning to another speed mid-way (a multiplexer answers only at its
    // own): the link's own speed when it has one, else the application-wide one, as the
    // project view sets it; then Configure. False when the line cannot be set.
    bool ChangeBaudRate(std::uint32_t baud);

    // The process-wide byte trace.
    static void OpenCommTrace(const std::string& path);
    static void CloseCommTrace();
    static void CommTraceNote(const std::string& text);

    // Whether the byte at position of a frame is part of the local password of a
    // system-attribute frame (or of the checksum over it), which the trace masks.
    static bool IsSecretByte(const std::uint8_t* frame, std::size_t position);

private:
    std::span<const std::uint8_t> FailReceive(int linkError);
    // n bytes from the line into the receive buffer at position; how many came.
    std::size_t ReadInto(std::size_t position, std::size_t n);
    std::unique_ptr<TVQXResp> TooShort();
    void Tell(LineState state) const;

    std::unique_ptr<TVQTransport> transport_;
    std::array<std::uint8_t, TVQXResp::kMaxFrame> receive_{};
    std::string errorText_;
    std::string systemErrorText_;
    bool open_ = false;
    int lastLinkError_ = 0;
    const TVQProject* project_;
    TVQTimeouts timeouts_ = kNormalTimeouts;
    std::uint32_t ownBaud_ = 0;
    LineWatch lineWatch_;
};

}  // namespace vq
