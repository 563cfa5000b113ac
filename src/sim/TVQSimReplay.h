// A device that plays back a byte trace (--replay): each command gets the bytes that
// followed the same command in the trace, in order (the n-th time a command comes, the
// line brings back what followed its n-th time in the trace), so that a session recorded
// at a customer's site runs again against the program at a desk. A command the trace does
// not hold, or holds fewer times, gets no answer. It hears every speed: the trace does not
// say which the session used, and it answers what the session answered at each.
//
// Masked bytes (the local password the trace keeps out) come back as zeros, the reply's
// checksum made anew over them; in a command they match any byte.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "TVQSimDevice.h"
#include "TVQSimReplayScript.h"

namespace vq {

class TVQSimReplay : public TVQSimDevice {
public:
    explicit TVQSimReplay(std::shared_ptr<const TVQSimReplayScript> script);

    std::uint32_t Baud() const override { return 0; }
    bool Hears(std::uint32_t) const override { return true; }
    TVQSimAnswer Handle(const std::vector<std::uint8_t>& frame) override;
    int Model() const override { return 0; }

    TVQSimMemory& Memory() override { return memory_; }
    const TVQSimMemory& Memory() const override { return memory_; }
    TVQSimFirmware& Firmware() override { return firmware_; }
    const TVQSimFirmware& Firmware() const override { return firmware_; }
    std::uint64_t ChangeCount() const override { return 0; }

    // The bytes a traced reply puts on the line.
    static std::vector<std::uint8_t> ReplyBytes(const std::vector<TVQSimReplayScript::Byte>& traced);

private:
    std::shared_ptr<const TVQSimReplayScript> script_;
    // For each command as traced, the exchanges that sent it, in order, and how many of
    // them have been answered.
    struct Command {
        std::vector<TVQSimReplayScript::Byte> bytes;
        std::vector<std::size_t> exchanges;
        std::size_t answered = 0;
    };
    std::vector<Command> commands_;
    TVQSimMemory memory_;
    TVQSimFirmware firmware_;
};

}  // namespace vq
