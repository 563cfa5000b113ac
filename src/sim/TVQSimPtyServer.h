// Serves a simulated installation on a terminal device: a new pseudo-terminal whose
// other end the program opens, or a tty given by path. The device reads the speed the
// program set from the shared line settings and never changes a line setting itself,
// so a program that forgets to configure its port is found out.
#pragma once

#include <signal.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "TVQSimLine.h"

namespace vq {

class TVQSimulator;

class TVQSimPtyServer {
public:
    // After a change the store is written once the line has been quiet this long.
    static constexpr std::chrono::milliseconds kSaveWhenIdle{200};

    explicit TVQSimPtyServer(TVQSimulator& simulator) : simulator_(simulator) {}
    ~TVQSimPtyServer();
    TVQSimPtyServer(const TVQSimPtyServer&) = delete;
    TVQSimPtyServer& operator=(const TVQSimPtyServer&) = delete;

    // Creates a pseudo-terminal; Path() is then the end the program opens.
    bool CreatePty(std::string& error);
    // Serves an existing terminal device, as it is set.
    bool OpenTty(const std::string& path, std::string& error);
    const std::string& Path() const { return path_; }

    // Serves until `stop` is set. `waitMask` is the signal mask while waiting: the caller
    // keeps its stop signals blocked otherwise, so that none is lost between two checks.
    bool Serve(const std::atomic<bool>& stop, const sigset_t* waitMask, std::string& error);

    // The line speed of a terminal setting in baud (0 when not a known speed).
    static std::uint32_t SpeedOf(unsigned long speed);

private:
    struct Pending {
        std::uint8_t byte;
        TVQSimClock::time_point due;
    };

    std::uint32_t LineSpeed() const;
    // Sleeps until the next reply byte is due, takes what the program sent meanwhile and
    // writes what is due.
    bool SendNextDue(std::string& error);
    bool ReadInput(TVQSimClock::time_point now);
    bool WriteDue(TVQSimClock::time_point now);
    void HangUp();
    void SaveWhenIdle(TVQSimClock::time_point now);

    TVQSimulator& simulator_;
    int fd_ = -1;
    std::string path_;
    std::deque<Pending> out_;
    bool hungUp_ = false;
    bool writeBlocked_ = false;
    TVQSimClock::time_point lastActivity_{};
};

}  // namespace vq
