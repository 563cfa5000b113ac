// The command line of vqscribon-sim.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "TVQSimConfig.h"

namespace vq {

struct TVQSimOptions {
    TVQSimConfig config;
    std::string linkPath;    // serve this tty instead of a new pseudo-terminal
    bool logFrames = false;  // add each command's bytes to its log line
    bool quiet = false;      // no log of commands

    static constexpr int kContinue = -1;
    // Fills `options`; kContinue to go on, otherwise the exit code (0 after --help, 2 for
    // a usage error), with what to print in `output`.
    static int Parse(int argc, const char* const* argv, TVQSimOptions& options, std::string& output);

    // "B.3": a letter (any printable character but '.') and a number 0-255.
    static bool ParseRevision(const std::string& text, char& letter, std::uint8_t& number);
    // "M:D:R": manufacturer and model ids 0-255 and a revision character.
    static bool ParseDriver(const std::string& text, TVQSimDriverId& driver);
    // "1=4,3=1": port=model pairs, ports 1-5 once each, models 1-5; empty for no panel.
    static bool ParseMuxSpec(const std::string& text, std::array<std::optional<int>, 5>& ports,
                             std::string& error);
};

}  // namespace vq
