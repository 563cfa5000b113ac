#include "LineTap.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vq::test {

namespace {

constexpr std::uint8_t kStart = 0xAA;
constexpr std::size_t kMinLength = 6;
constexpr std::size_t kMaxLength = 69;
constexpr std::uint8_t kClearMemoryOpcode = 0x0B;
constexpr auto kIdleWait = std::chrono::milliseconds(20);

bool MakeRaw(int fd, speed_t speed) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

// Writes all of it to a non-blocking descriptor; false when the other side is gone.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t put = write(fd, data, n);
        if (put > 0) {
            data += put;
            n -= static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 20);
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

LineTap::Rule LineTap::EveryKthLate(int k, std::chrono::milliseconds delay) {
    return [k, delay](int number, const std::vector<std::uint8_t>&) {
        Verdict verdict;
        if (number % k == 0) verdict.delay = delay;
        return verdict;
    };
}

LineTap::Rule LineTap::ClearMemoryRepliesLostAfter(int kept) {
    auto seen = std::make_shared<int>(0);
    return [kept, seen](int, const std::vector<std::uint8_t>& reply) {
        Verdict verdict;
        // An acknowledge names the command it answers in its first payload byte.
        if (reply.size() > 6 && reply[4] == 0 && reply[5] == kClearMemoryOpcode) {
            verdict.drop = ++*seen > kept;
        }
        return verdict;
    };
}

LineTap::LineTap(const std::string& devicePath, Rule rule) : rule_(std::move(rule)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname(master_) == nullptr) return;
    path_ = ptsname(master_);
    ownSlave_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
    device_ = open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Raw from the start, so that nothing is echoed before the program sets the line up.
    if (ownSlave_ < 0 || device_ < 0 || !MakeRaw(ownSlave_, B9600) || !MakeRaw(device_, B9600) ||
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) {
        return;
    }
    speed_ = B9600;
    worker_ = std::thread([this] { Serve(); });
}

LineTap::~LineTap() {
    Stop();
    for (int fd : {master_, ownSlave_, device_}) {
        if (fd >= 0) close(fd);
    }
}

void LineTap::Stop() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void LineTap::Serve() {
    bool deviceGone = false;
    while (!stop_) {
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kIdleWait);
        if (!out_.empty()) {
            const auto untilDue =
                std::chrono::duration_cast<std::chrono::milliseconds>(out_.front().due - Clock::now());
            wait = std::clamp(untilDue, std::chrono::milliseconds(0), wait);
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {deviceGone ? -1 : device_, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(wait.count())) < 0 && errno != EINTR) break;
        if ((fds[0].revents & POLLIN) != 0) ForwardCommands();
        if ((fds[1].revents & POLLIN) != 0) {
            TakeReplies(Clock::now());
        } else if ((fds[1].revents & (POLLHUP | POLLERR)) != 0) {
            deviceGone = true;
        }
        WriteDue(Clock::now());
    }
}

void LineTap::FollowSpeed() {
    // Line settings asked on the master are those of the program's end.
    termios t{};
    if (tcgetattr(master_, &t) != 0) return;
    const speed_t speed = cfgetospeed(&t);
    if (speed != speed_ && MakeRaw(device_, speed)) speed_ = speed;
}

void LineTap::ForwardCommands() {
    std::uint8_t buffer[512];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    // The simulator takes the speed from its tty when the bytes arrive.
    FollowSpeed();
    WriteAll(device_, buffer, static_cast<std::size_t>(n));
}

void LineTap::TakeReplies(Clock::time_point now) {
    std::uint8_t buffer[512];
    const ssize_t n = read(device_, buffer, sizeof buffer);
    for (ssize_t i = 0; i < n; ++i) {
        const std::uint8_t b = buffer[i];
        if (frame_.empty()) {
            if (b == kStart) {
                frame_.push_back(b);
            } else {
                Queue({b}, now);  // a stray byte goes by as it came
            }
            continue;
        }
        frame_.push_back(b);
        if (frame_.size() == 2 && (b < kMinLength || b > kMaxLength)) {
            Queue(std::move(frame_), now);  // no frame of ours: let the program judge it
            frame_.clear();
            continue;
        }
        if (frame_.size() < 2 || frame_.size() != static_cast<std::size_t>(frame_[1]) + 1) continue;
        ++replies_;
        const Verdict verdict = rule_(replies_, frame_);
        if (verdict.drop) {
            ++dropped_;
        } else {
            if (verdict.delay.count() > 0) ++delayed_;
            Queue(std::move(frame_), now + verdict.delay);
        }
        frame_.clear();
    }
}

void LineTap::Queue(std::vector<std::uint8_t> bytes, Clock::time_point due) {
    // One line: nothing overtakes a reply that is held back.
    lineFree_ = std::max(due, lineFree_);
    out_.push_back({std::move(bytes), lineFree_});
}

void LineTap::WriteDue(Clock::time_point now) {
    // What is due goes out in one write: a held-back reply and the answer to its resend
    // reach the program together, as they would on a line that was blocked meanwhile.
    std::vector<std::uint8_t> due;
    while (!out_.empty() && out_.front().due <= now) {
        due.insert(due.end(), out_.front().bytes.begin(), out_.front().bytes.end());
        out_.pop_front();
    }
    if (!due.empty()) WriteAll(master_, due.data(), due.size());
}

}  // namespace vq::test
