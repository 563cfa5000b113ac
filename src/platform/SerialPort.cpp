#include "SerialPort.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>

namespace vq {

namespace {

using Clock = std::chrono::steady_clock;

struct BaudCode {
    std::uint32_t baud;
    speed_t code;
};

constexpr BaudCode kBaudCodes[] = {
    {300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

std::mutex& MappingMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::string>& Mapping() {
    static std::map<std::string, std::string> mapping;
    return mapping;
}

// How long past its time at the line's speed the rest of a frame is still awaited in one
// wait: a USB adapter holds bytes back for up to 16 ms, a busy host wakes late.
constexpr std::chrono::milliseconds kWholeWaitSlack{20};

// Milliseconds left until a deadline, at least 0.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

std::vector<std::string> EntriesOf(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    return names;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A ttyS node exists for every possible UART; sysfs says which have hardware behind them
// (type 0 is "no UART"). Without a sysfs entry we cannot tell and keep the device.
bool HasUart(const std::string& sysTtyRoot, const std::string& name) {
    std::ifstream in(sysTtyRoot + "/" + name + "/type");
    if (!in) return !Exists(sysTtyRoot + "/" + name);
    int type = 0;
    in >> type;
    return in && type != 0;
}

// ttyS2 before ttyS10: compare the text before the trailing digits, then their value.
bool NaturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        const std::string digits = s.substr(i);
        return std::make_pair(s.substr(0, i), digits.empty() ? -1L : std::stol(digits.substr(0, 9)));
    };
    return split(a) < split(b);
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

void SerialPort::Fail(const std::string& what, int error) {
    errorText_ = device_ + ": " + what + (what.empty() ? "" : ": ") + std::strerror(error);
    errorNumber_ = error;
}

bool SerialPort::FailOpen(OpenFailure step, int fd, const std::string& what, int error) {
    Fail(what, error);
    openFailure_ = step;
    if (fd >= 0) ::close(fd);
    return false;
}

bool SerialPort::Open(const std::string& device) {
    Close();
    device_ = device;
    errorText_.clear();
    errorNumber_ = 0;
    openFailure_ = OpenFailure::kNone;
    // Non-blocking, so that a port without carrier does not hang the open and every wait
    // goes through poll() with our own time-outs.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FailOpen(OpenFailure::kOpen, -1, "", errno);
    if (!isatty(fd)) return FailOpen(OpenFailure::kSetup, fd, "", ENOTTY);
    // TIOCEXCL keeps other users out but not root; the lock keeps a second link of ours
    // out whoever runs it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return FailOpen(OpenFailure::kOpen, fd, "", errno == EWOULDBLOCK ? EBUSY : errno);
    }
    if (ioctl(fd, TIOCEXCL) != 0) return FailOpen(OpenFailure::kSetup, fd, "TIOCEXCL", errno);
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        const int error = errno;
        ioctl(fd, TIOCNXCL);
        return FailOpen(OpenFailure::kSetup, fd, "", error);
    }
    // Raw: no line discipline between the frames and the wire. Software flow control is
    // part of that discipline and would swallow 0x11/0x13 bytes of a frame.
    tio.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    tio.c_oflag &= ~OPOST;
    tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag |= CREAD | CLOCAL;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int error = errno;
        ioctl(fd, TIOCNXCL);
        return FailOpen(OpenFailure::kSetup, fd, "", error);
    }
    // Whatever waited in the buffers belongs to an earlier session.
    tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    bufferBegin_ = bufferEnd_ = 0;
    minimum_ = 1;
    baud_ = Baud();
    return true;
}

void SerialPort::Close() {
    if (fd_ < 0) return;
    // The exclusive flag outlives our descriptor on a tty that stays open elsewhere (a
    // pseudo-terminal's other side), so it is cleared explicitly.
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    bufferBegin_ = bufferEnd_ = 0;
}

bool SerialPort::IsSupportedBaud(std::uint32_t baud) {
    return std::any_of(std::begin(kBaudCodes), std::end(kBaudCodes),
                       [baud](const BaudCode& c) { return c.baud == baud; });
}

bool SerialPort::SetLine(std::uint32_t baud) {
    if (fd_ < 0) {
        Fail("", EBADF);
        return false;
    }
    const auto it = std::find_if(std::begin(kBaudCodes), std::end(kBaudCodes),
                                 [baud](const BaudCode& c) { return c.baud == baud; });
    if (it == std::end(kBaudCodes)) {
        Fail("baud rate " + std::to_string(baud), EINVAL);
        return false;
    }
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        Fail("", errno);
        return false;
    }
    tio.c_cflag = (tio.c_cflag & ~(CSIZE | PARENB | PARODD)) | CS8;
    tio.c_iflag &= ~(INPCK | PARMRK);
    if (cfsetispeed(&tio, it->code) != 0 || cfsetospeed(&tio, it->code) != 0 ||
        tcsetattr(fd_, TCSANOW, &tio) != 0) {
        Fail("", errno);
        return false;
    }
    baud_ = baud;
    return true;
}

std::uint32_t SerialPort::Baud() const {
    termios tio{};
    if (fd_ < 0 || tcgetattr(fd_, &tio) != 0) return 0;
    const speed_t code = cfgetospeed(&tio);
    for (const BaudCode& c : kBaudCodes) {
        if (c.code == code) return c.baud;
    }
    return 0;
}

SerialPort::Wait SerialPort::WaitFor(short events, int timeoutMs) {
    pollfd p{fd_, events, 0};
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        const int rc = poll(&p, 1, timeoutMs < 0 ? -1 : MillisecondsUntil(deadline));
        if (const std::optional<Wait> outcome = PollOutcome(rc, p.revents, events)) return *outcome;
    }
}

SerialPort::Wait SerialPort::WaitUntil(short events, const std::optional<Clock::time_point>& deadline) {
    pollfd p{fd_, events, 0};
    for (;;) {
        timespec left{};
        if (deadline) {
            const auto ns = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now()).count());
            left.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            left.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        }
        const int rc = ppoll(&p, 1, deadline ? &left : nullptr, nullptr);
        if (const std::optional<Wait> outcome = PollOutcome(rc, p.revents, events)) return *outcome;
    }
}

std::optional<SerialPort::Wait> SerialPort::PollOutcome(int rc, short revents, short events) {
    if (rc > 0) {
        if (revents & events) return Wait::Ready;
        Fail("", (revents & POLLHUP) ? EIO : EBADF);
        return Wait::Failed;
    }
    if (rc == 0) return Wait::TimedOut;
    if (errno == EINTR) return std::nullopt;
    Fail("poll", errno);
    return Wait::Failed;
}

long SerialPort::TakeWaiting() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            bufferBegin_ = 0;
            bufferEnd_ = static_cast<std::size_t>(got);
            return static_cast<long>(got);
        }
        if (got == 0) {
            Fail("", EIO);
            return -1;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return 0;
        Fail("read", errno);
        return -1;
    }
}

std::size_t SerialPort::TakeBuffered(std::uint8_t* data, std::size_t n) {
    const std::size_t take = std::min(n, bufferEnd_ - bufferBegin_);
    std::memcpy(data, buffer_ + bufferBegin_, take);
    bufferBegin_ += take;
    return take;
}

bool SerialPort::SetMinimum(std::size_t count) {
    const std::size_t minimum = std::clamp<std::size_t>(count, 1, UCHAR_MAX);
    if (minimum == minimum_) return true;
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        Fail("", errno);
        return false;
    }
    // With no VTIME a wait for input ends only once VMIN bytes are in.
    tio.c_cc[VMIN] = static_cast<cc_t>(minimum);
    tio.c_cc[VTIME] = 0;
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        Fail("", errno);
        return false;
    }
    minimum_ = minimum;
    return true;
}

SerialPort::Clock::duration SerialPort::LineTime(std::size_t count) const {
    if (baud_ == 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        static_cast<long long>(count) * 10 * 1'000'000'000LL / static_cast<long long>(baud_)));
}

// Takes all bytes that are there, waiting up to timeoutMs (negative: without limit)
// when there are none yet. Reading first spares the poll when bytes are waiting.
SerialPort::Wait SerialPort::FillBuffer(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            bufferBegin_ = 0;
            bufferEnd_ = static_cast<std::size_t>(got);
            return Wait::Ready;
        }
        if (got == 0) {
            Fail("", EIO);
            return Wait::Failed;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN) {
            Fail("read", errno);
            return Wait::Failed;
        }
        if (!SetMinimum(1)) return Wait::Failed;
        const Wait w = WaitFor(POLLIN, timeoutMs < 0 ? -1 : MillisecondsUntil(deadline));
        if (w != Wait::Ready) return w;
    }
}

long SerialPort::Read(std::uint8_t* data, std::size_t n) {
    if (fd_ < 0) {
        Fail("", EBADF);
        return -1;
    }
    const unsigned long long totalMs =
        static_cast<unsigned long long>(timeouts_.readTotalMultiplier) * n + timeouts_.readTotalConstant;
    const bool hasTotal = totalMs > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(hasTotal ? totalMs : 0);
    std::size_t done = 0;
    while (done < n) {
        if (bufferBegin_ == bufferEnd_) {
            int waitMs = -1;
            if (hasTotal) waitMs = MillisecondsUntil(deadline);
            // The interval limit runs between bytes, from the first one on.
            if (done > 0 && timeouts_.readInterval > 0) {
                const int interval = static_cast<int>(std::min<unsigned>(timeouts_.readInterval, INT_MAX));
                waitMs = waitMs < 0 ? interval : std::min(waitMs, interval);
            }
            const Wait w = FillBuffer(waitMs);
            if (w == Wait::TimedOut) return static_cast<long>(done);
            if (w == Wait::Failed) return done > 0 ? static_cast<long>(done) : -1;
        }
        const std::size_t take = std::min(n - done, bufferEnd_ - bufferBegin_);
        std::memcpy(data + done, buffer_ + bufferBegin_, take);
        bufferBegin_ += take;
        done += take;
    }
    return static_cast<long>(done);
}

int SerialPort::ReadByte() {
    if (bufferBegin_ < bufferEnd_) return buffer_[bufferBegin_++];
    std::uint8_t b = 0;
    return Read(&b, 1) == 1 ? b : -1;
}

long SerialPort::ReadBytes(std::uint8_t* data, std::size_t n) {
    if (fd_ < 0) {
        Fail("", EBADF);
        return -1;
    }
    std::size_t done = TakeBuffered(data, n);
    // Each byte may take as long as a one-byte read waits, counted from the byte before.
    const unsigned perByte = timeouts_.readTotalMultiplier + timeouts_.readTotalConstant;
    auto look = Clock::now();
    // When the newest byte was in (or the read began).
    auto seen = look;
    bool whole = true;
    while (done < n) {
        const std::size_t missing = n - done;
        std::optional<Clock::time_point> deadline;
        if (perByte > 0) deadline = seen + std::chrono::milliseconds(perByte);
        std::optional<Clock::time_point> until = deadline;
        if (whole) {
            const auto due = look + LineTime(missing) + kWholeWaitSlack;
            if (!until || due < *until) until = due;
        }
        if (!SetMinimum(whole ? missing : 1)) return done > 0 ? static_cast<long>(done) : -1;
        const Wait w = WaitUntil(POLLIN, until);
        if (w == Wait::Failed) return done > 0 ? static_cast<long>(done) : -1;
        const auto now = Clock::now();
        const long got = TakeWaiting();
        if (got < 0) return done > 0 ? static_cast<long>(done) : -1;
        if (got > 0) {
            // A wait that ended on the bytes saw the newest come. One that ran out does not
            // know when it came: counting from now never refuses the next byte sooner than
            // a one-byte read would (at most the whole wait later).
            seen = now;
            done += TakeBuffered(data + done, missing);
        } else if (deadline && now >= *deadline) {
            return static_cast<long>(done);
        }
        // The line is slower than its speed: from now on every delivery is seen as it comes.
        whole = false;
        look = now;
    }
    return static_cast<long>(done);
}

void SerialPort::DiscardInput() {
    bufferBegin_ = bufferEnd_ = 0;
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

bool SerialPort::Write(const std::uint8_t* data, std::size_t n) {
    if (fd_ < 0) {
        Fail("", EBADF);
        return false;
    }
    const unsigned long long totalMs =
        static_cast<unsigned long long>(timeouts_.writeTotalMultiplier) * n + timeouts_.writeTotalConstant;
    const bool hasTotal = totalMs > 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(hasTotal ? totalMs : 0);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd_, data + done, n - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN) {
            Fail("write", errno);
            return false;
        }
        if (hasTotal && MillisecondsUntil(deadline) == 0) {
            Fail("write", ETIMEDOUT);
            return false;
        }
        const Wait w = WaitFor(POLLOUT, hasTotal ? MillisecondsUntil(deadline) : -1);
        if (w == Wait::Failed) return false;
        if (w == Wait::TimedOut) {
            Fail("write", ETIMEDOUT);
            return false;
        }
    }
    return true;
}

void SerialPort::SetPortMapping(const std::map<std::string, std::string>& mapping) {
    std::lock_guard<std::mutex> lock(MappingMutex());
    Mapping() = mapping;
}

std::string SerialPort::DeviceForPort(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(MappingMutex());
        const auto it = Mapping().find(name);
        if (it != Mapping().end()) return it->second;
    }
    if (name.size() == 4 && StartsWith(name, "COM") && name[3] >= '1' && name[3] <= '4') {
        return "/dev/ttyS" + std::to_string(name[3] - '1');
    }
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return "/dev/" + name;
}

std::vector<std::string> SerialPort::ListDevices(const std::string& devRoot, const std::string& sysTtyRoot) {
    std::vector<std::string> byId;
    for (const std::string& name : EntriesOf(devRoot + "/serial/by-id")) {
        byId.push_back(devRoot + "/serial/by-id/" + name);
    }
    std::sort(byId.begin(), byId.end());
    std::vector<std::string> ttys;
    for (const std::string& name : EntriesOf(devRoot)) {
        const bool usb = StartsWith(name, "ttyUSB") || StartsWith(name, "ttyACM");
        const bool uart = StartsWith(name, "ttyS") && HasUart(sysTtyRoot, name);
        if (usb || uart) ttys.push_back(name);
    }
    std::sort(ttys.begin(), ttys.end(), NaturalLess);
    for (const std::string& name : ttys) byId.push_back(devRoot + "/" + name);
    return byId;
}

}  // namespace vq
