// Ctrl-C, and the signals of a time limit, a cancelled job or a dropped session, press
// Cancel while a transfer runs, so that a half-written panel is cleared again; once this
// object is gone they end the program again.
#pragma once

#include <signal.h>
#include <array>

namespace vq {

class TVQInterruptAsCancel {
public:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

    TVQInterruptAsCancel();
    ~TVQInterruptAsCancel();
    TVQInterruptAsCancel(const TVQInterruptAsCancel&) = delete;
    TVQInterruptAsCancel& operator=(const TVQInterruptAsCancel&) = delete;

    // Whether one of the signals came since this object was made.
    static bool Interrupted();

private:
    std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace vq
