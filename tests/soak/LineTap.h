// A piece of line between the program and vqscribon-sim that holds back or loses chosen
// replies: the program opens the tap's own pseudo-terminal, the tap serves the
// simulator's tty at the speed the program set. The simulator can only make every reply
// late; the tap makes one reply in K late, or loses the replies to one kind of command.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vq::test {

class LineTap {
public:
    struct Verdict {
        bool drop = false;
        std::chrono::milliseconds delay{0};
    };
    // Asked once per reply frame, numbered from 1 in the order the device sent them.
    using Rule = std::function<Verdict(int number, const std::vector<std::uint8_t>& reply)>;

    // Every k-th reply `delay` late.
    static Rule EveryKthLate(int k, std::chrono::milliseconds delay);
    // The replies to the clear-memory command lost, but for the first `kept` of them.
    static Rule ClearMemoryRepliesLostAfter(int kept);

    LineTap(const std::string& devicePath, Rule rule);
    ~LineTap();
    LineTap(const LineTap&) = delete;
    LineTap& operator=(const LineTap&) = delete;

    bool IsOpen() const { return worker_.joinable(); }
    // The tty the program opens.
    const std::string& Path() const { return path_; }

    // Stops serving; the figures below are final afterwards.
    void Stop();
    int Replies() const { return replies_; }
    int Delayed() const { return delayed_; }
    int Dropped() const { return dropped_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::vector<std::uint8_t> bytes;
        Clock::time_point due;
    };

    void Serve();
    void ForwardCommands();
    void TakeReplies(Clock::time_point now);
    void Queue(std::vector<std::uint8_t> bytes, Clock::time_point due);
    void WriteDue(Clock::time_point now);
    void FollowSpeed();

    Rule rule_;
    int master_ = -1;    // the program's pseudo-terminal, our end
    int ownSlave_ = -1;  // kept open so that the master never sees a hang-up between runs
    int device_ = -1;    // the simulator's tty
    std::string path_;
    unsigned long speed_ = 0;
    std::vector<std::uint8_t> frame_;  // the reply being received
    std::deque<Pending> out_;
    Clock::time_point lineFree_{};
    std::atomic<bool> stop_{false};
    std::thread worker_;
    int replies_ = 0;
    int delayed_ = 0;
    int dropped_ = 0;
};

}  // namespace vq::test
