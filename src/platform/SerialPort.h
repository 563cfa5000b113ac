// A serial device opened exclusively in raw mode, with classic millisecond time-outs
// honoured through poll(). Also the named ports (COM1 ... COM4) and the listing of the
// serial devices present on the machine.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class SerialPort {
public:
    // Read and write time-outs in milliseconds. A read of n bytes may take
    // readTotalMultiplier * n + readTotalConstant in all and at most readInterval between
    // two bytes; a write of n bytes writeTotalMultiplier * n + writeTotalConstant. Zero
    // totals mean no total limit, a zero interval no interval limit.
    struct Timeouts {
        unsigned readInterval = 0;
        unsigned readTotalMultiplier = 0;
        unsigned readTotalConstant = 0;
        unsigned writeTotalMultiplier = 0;
        unsigned writeTotalConstant = 0;
    };

    // The step of Open that failed: the device could not be had (missing, busy, denied),
    // or it opened but cannot be set up as a serial line (not a terminal).
    enum class OpenFailure { kNone, kOpen, kSetup };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device for reading and writing, exclusively (TIOCEXCL and an
    // flock, which also holds against root), without making it the controlling terminal,
    // and puts it into raw mode. False with ErrorText set on failure.
    bool Open(const std::string& device);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Device() const { return device_; }

    // Baud rate, 8 data bits, no parity, no parity checking; stop bits and hardware flow
    // control stay as the port had them.
    bool SetLine(std::uint32_t baud);
    static bool IsSupportedBaud(std::uint32_t baud);
    // The baud rate the device is set to, 0 when unknown.
    std::uint32_t Baud() const;

    void SetTimeouts(const Timeouts& timeouts) { timeouts_ = timeouts; }
    const Timeouts& GetTimeouts() const { return timeouts_; }

    // Reads up to n bytes within the read time-outs; returns how many arrived, or -1 when
    // the device failed.
    long Read(std::uint8_t* data, std::size_t n);
    // One byte 0..255, or -1 on time-out or failure.
    int ReadByte();
    // n bytes as n ReadByte calls take them, each within the read time-out of a one-byte
    // read after the one before, but without a system call per byte: one wait for all of
    // them while the line may still bring them at its speed, then one wait per delivery.
    // Returns how many came before one did not (n when all did), or -1 when the device
    // failed before the first.
    long ReadBytes(std::uint8_t* data, std::size_t n);
    // Drops every received byte not read yet, ours and the driver's.
    void DiscardInput();
    // Writes all n bytes within the write time-out, across short writes and
    // interruptions; false with ErrorText set otherwise.
    bool Write(const std::uint8_t* data, std::size_t n);

    // The operating system's reason for the last failure, "<device>: <reason>".
    const std::string& ErrorText() const { return errorText_; }
    // The error number behind ErrorText (0 before any failure).
    int ErrorNumber() const { return errorNumber_; }
    OpenFailure LastOpenFailure() const { return openFailure_; }
    int Handle() const { return fd_; }

    // Named ports: COM1 ... COM4 stand for /dev/ttyS0 ... /dev/ttyS3 unless the settings
    // map them elsewhere. SetPortMapping replaces the settings' entries (names not listed
    // keep their defaults).
    static void SetPortMapping(const std::map<std::string, std::string>& mapping);
    // The device for a port name: a mapped name gives its device, a path is taken as it
    // is, a bare device name ("ttyUSB0") is looked for in /dev.
    static std::string DeviceForPort(const std::string& name);
    // The serial devices present: /dev/serial/by-id links, ttyUSB*, ttyACM*, and the
    // ttyS* that have a UART behind them. The roots are parameters for tests.
    static std::vector<std::string> ListDevices(const std::string& devRoot = "/dev",
                                                const std::string& sysTtyRoot = "/sys/class/tty");

private:
    using Clock = std::chrono::steady_clock;
    enum class Wait { Ready, TimedOut, Failed };
    Wait WaitFor(short events, int timeoutMs);
    // Until the deadline (none: without limit), to the nanosecond.
    Wait WaitUntil(short events, const std::optional<Clock::time_point>& deadline);
    // What one poll of `events` returning rc with revents said; none when a signal
    // interrupted it and it must be asked again.
    std::optional<Wait> PollOutcome(int rc, short revents, short events);
    Wait FillBuffer(int timeoutMs);
    // What read() gives without waiting, into the buffer: its count, 0 when nothing is
    // there, -1 when the device failed.
    long TakeWaiting();
    // Moves up to n buffered bytes to data; how many.
    std::size_t TakeBuffered(std::uint8_t* data, std::size_t n);
    // How many bytes must be in before a wait for input ends (the terminal's VMIN).
    bool SetMinimum(std::size_t count);
    // The time count bytes take on the line at its speed, 10 bits each.
    Clock::duration LineTime(std::size_t count) const;
    void Fail(const std::string& what, int error);
    // Fail for a step of Open, closing the descriptor it had.
    bool FailOpen(OpenFailure step, int fd, const std::string& what, int error);

    int fd_ = -1;
    std::string device_;
    std::string errorText_;
    int errorNumber_ = 0;
    OpenFailure openFailure_ = OpenFailure::kNone;
    Timeouts timeouts_;
    std::uint32_t baud_ = 0;
    // The terminal's VMIN as last set.
    std::size_t minimum_ = 1;
    // Bytes read() returned beyond the one asked for, so that a frame read byte by byte
    // costs one system call per burst rather than per byte.
    std::uint8_t buffer_[512] = {};
    std::size_t bufferBegin_ = 0;
    std::size_t bufferEnd_ = 0;
};

}  // namespace vq
