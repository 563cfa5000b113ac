// What a simulated multiplexer is and reports, and the panels on its ports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "TVQSimMemory.h"
#include "TVQSimPanelConfig.h"

namespace vq {

struct TVQSimMuxConfig {
    char revisionLetter = 'B';
    std::uint8_t revisionNumber = 3;
    std::uint32_t memoryBytes = 32768;
    TVQSimDriverId driver;
    bool wrongModel = false;  // report a device family the program does not know
    // The panels on ports 1-5 (index 0 = port 1); an empty port answers nothing.
    std::array<std::optional<TVQSimPanelConfig>, 5> ports;
};

}  // namespace vq
