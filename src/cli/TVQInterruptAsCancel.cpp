/*
 * Catches the stop signals during an object's lifetime and records them in one flag for the whole
 * process, which Interrupted reads.
 */
#include "TVQInterruptAsCancel.h"

#include <atomic>

namespace vq {

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted.store(true); }

}  // namespace

TVQInterruptAsCancel::TVQInterruptAsCancel() {
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    interrupted.store(false);
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

TVQInterruptAsCancel::~TVQInterruptAsCancel() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool TVQInterruptAsCancel::Interrupted() { return interrupted.load(); }

}  // namespace vq
