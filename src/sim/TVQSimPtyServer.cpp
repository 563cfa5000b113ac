#include "TVQSimPtyServer.h"

#include <fcntl.h>
#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <stdlib.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "TVQSimulator.h"

namespace vq {

namespace {
constexpr std::chrono::milliseconds kHangUpProbe{20};
constexpr std::chrono::milliseconds kIdleWake{1000};
// A reply byte due this soon is waited for by a sleep to its deadline rather than in
// ppoll: the deadline is absolute, so a late wake-up never delays the bytes after it, and
// nothing else needs the device while its reply is under way (a stop signal is taken at
// the reply's end). Longer than the byte spacing at the slowest link speed, so a reply
// goes out without a ppoll between its bytes. Only wire speed and delays make replies
// due later than at once.
constexpr std::chrono::milliseconds kNap{2};

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

timespec ToTimespec(TVQSimClock::duration d) {
    if (d < TVQSimClock::duration::zero()) {
        d = TVQSimClock::duration::zero();
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}
}  // namespace

TVQSimPtyServer::~TVQSimPtyServer() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool TVQSimPtyServer::CreatePty(std::string& error) {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) {
        error = SystemError("posix_openpt");
        return false;
    }
    if (grantpt(fd) != 0 || unlockpt(fd) != 0) {
        error = SystemError("grantpt/unlockpt");
        close(fd);
        return false;
    }
    const char* name = ptsname(fd);
    if (!name) {
        error = SystemError("ptsname");
        close(fd);
        return false;
    }
    // Non-blocking is a property of this open file only, not a line setting.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        error = SystemError("fcntl");
        close(fd);
        return false;
    }
    fd_ = fd;
    path_ = name;
    return true;
}

bool TVQSimPtyServer::OpenTty(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = SystemError(path);
        return false;
    }
    if (!isatty(fd)) {
        error = path + ": not a terminal device";
        close(fd);
        return false;
    }
    fd_ = fd;
    path_ = path;
    return true;
}

std::uint32_t TVQSimPtyServer::SpeedOf(unsigned long speed) {
    switch (speed) {
        case B50:
            return 50;
        case B75:
            return 75;
        case B110:
            return 110;
        case B134:
            return 134;
        case B150:
            return 150;
        case B200:
            return 200;
        case B300:
            return 300;
        case B600:
            return 600;
        case B1200:
            return 1200;
        case B1800:
            return 1800;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        case B230400:
            return 230400;
        case B460800:
            return 460800;
        case B921600:
            return 921600;
        default:
            return 0;
    }
}

std::uint32_t TVQSimPtyServer::LineSpeed() const {
    // On a pseudo-terminal this reads the settings of the program's end.
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) {
        return 0;
    }
    return SpeedOf(cfgetospeed(&settings));
}

bool TVQSimPtyServer::Serve(const std::atomic<bool>& stop, const sigset_t* waitMask, std::string& error) {
#ifdef __linux__
    // Reply bytes are a quarter of a millisecond apart at 38400 baud; the default 50 us of
    // timer slack would stretch every wait.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL);
#endif
    lastActivity_ = TVQSimClock::now();
    while (!stop.load()) {
        auto now = TVQSimClock::now();
        SaveWhenIdle(now);
        if (!out_.empty() && !writeBlocked_ && out_.front().due - now <= kNap) {
            if (!SendNextDue(error)) {
                return false;
            }
            continue;
        }
        TVQSimClock::duration wait = kIdleWake;
        if (!out_.empty() && !writeBlocked_) {
            // Woken a nap before the byte is due; the nap takes it from there.
            wait = std::min<TVQSimClock::duration>(wait, out_.front().due - kNap - now);
        }
        if (simulator_.HasUnsavedChanges()) {
            wait = std::min(wait, lastActivity_ + kSaveWhenIdle - now);
        }
        if (hungUp_) {
            wait = std::min<TVQSimClock::duration>(wait, kHangUpProbe);
        }
        pollfd pfd{fd_, static_cast<short>(POLLIN | (writeBlocked_ ? POLLOUT : 0)), 0};
        const timespec timeout = ToTimespec(wait);
        // While the program's end is closed the device only looks now and then.
        const int ready = ppoll(hungUp_ ? nullptr : &pfd, hungUp_ ? 0 : 1, &timeout, waitMask);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError("ppoll");
            return false;
        }
        now = TVQSimClock::now();
        if (hungUp_) {
            pollfd probe{fd_, POLLIN, 0};
            if (poll(&probe, 1, 0) >= 0 && (probe.revents & POLLHUP) == 0) {
                hungUp_ = false;
            }
            continue;
        }
        if ((pfd.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !ReadInput(now)) {
            error = SystemError("read " + path_);
            return false;
        }
        if (!WriteDue(TVQSimClock::now())) {
            error = SystemError("write " + path_);
            return false;
        }
    }
    if (!simulator_.SaveStore(error)) {
        return false;
    }
    return true;
}

bool TVQSimPtyServer::SendNextDue(std::string& error) {
    const timespec due = ToTimespec(out_.front().due.time_since_epoch());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
    // A look at the input, not a wait: the program may have spoken meanwhile.
    pollfd pfd{fd_, POLLIN, 0};
    const auto now = TVQSimClock::now();
    if (poll(&pfd, 1, 0) > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !ReadInput(now)) {
        error = SystemError("read " + path_);
        return false;
    }
    if (!WriteDue(TVQSimClock::now())) {
        error = SystemError("write " + path_);
        return false;
    }
    return true;
}

bool TVQSimPtyServer::ReadInput(TVQSimClock::time_point now) {
    std::uint8_t buffer[512];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
        lastActivity_ = now;
        std::vector<TVQSimBurst> bursts;
        simulator_.Line()->Receive(buffer, static_cast<std::size_t>(n), LineSpeed(), now, bursts);
        for (const auto& burst : bursts) {
            auto due = burst.due;
            for (std::uint8_t byte : burst.bytes) {
                out_.push_back({byte, due});
                due += burst.spacing;
            }
        }
        return true;
    }
    if (n == 0 || errno == EIO) {
        // The program closed its end: what was still to be sent is lost, as on a wire.
        HangUp();
        return true;
    }
    return errno == EAGAIN || errno == EINTR;
}

bool TVQSimPtyServer::WriteDue(TVQSimClock::time_point now) {
    writeBlocked_ = false;
    std::vector<std::uint8_t> chunk;
    for (const auto& pending : out_) {
        if (pending.due > now) {
            break;
        }
        chunk.push_back(pending.byte);
    }
    if (chunk.empty()) {
        return true;
    }
    const ssize_t n = write(fd_, chunk.data(), chunk.size());
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) {
            writeBlocked_ = true;
            return true;
        }
        if (errno == EIO) {
            HangUp();
            return true;
        }
        return false;
    }
    out_.erase(out_.begin(), out_.begin() + n);
    writeBlocked_ = static_cast<std::size_t>(n) < chunk.size();
    return true;
}

void TVQSimPtyServer::HangUp() {
    hungUp_ = true;
    out_.clear();
    writeBlocked_ = false;
}

void TVQSimPtyServer::SaveWhenIdle(TVQSimClock::time_point now) {
    if (!out_.empty() || !simulator_.HasUnsavedChanges() || now - lastActivity_ < kSaveWhenIdle) {
        return;
    }
    std::string error;
    if (!simulator_.SaveStore(error)) {
        std::fprintf(stderr, "vqscribon-sim: %s\n", error.c_str());
        // Try again after the next command rather than at every turn.
        lastActivity_ = now;
    }
}

}  // namespace vq
