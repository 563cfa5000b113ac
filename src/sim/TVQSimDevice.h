// A simulated device on the line: it answers checked command frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TVQSimFirmware.h"
#include "TVQSimMemory.h"

namespace vq {

struct TVQSimAnswer {
    bool silent = false;              // nothing goes back on the line
    std::vector<std::uint8_t> frame;  // the reply frame when not silent
    int port = 0;                     // the multiplexer port that answered (0 = the device itself)
    std::string log;                  // one line: who, the command, the outcome
};

class TVQSimDevice {
public:
    virtual ~TVQSimDevice() = default;

    // The only speed the device understands.
    virtual std::uint32_t Baud() const = 0;
    // Whether bytes sent at this speed reach the device.
    virtual bool Hears(std::uint32_t baud) const { return baud == Baud(); }
    virtual TVQSimAnswer Handle(const std::vector<std::uint8_t>& frame) = 0;
    // The model code the device is (1-5 panels, 6 the multiplexer).
    virtual int Model() const = 0;

    virtual TVQSimMemory& Memory() = 0;
    virtual const TVQSimMemory& Memory() const = 0;
    virtual TVQSimFirmware& Firmware() = 0;
    virtual const TVQSimFirmware& Firmware() const = 0;
    // Grows with every change of memory or firmware, here and in devices behind this one.
    virtual std::uint64_t ChangeCount() const = 0;
};

}  // namespace vq
