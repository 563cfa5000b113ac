// What a simulated panel is and reports.
#pragma once

#include <cstdint>

#include "TVQSimMemory.h"

namespace vq {

struct TVQSimPanelConfig {
    int model = 1;              // 1-5
    char revisionLetter = 'B';  // firmware revision reported while no marked image is installed
    std::uint8_t revisionNumber = 3;
    std::uint8_t memoryKB = 32;
    TVQSimDriverId driver;       // the driver it holds at start, and the identity of an unmarked image
    bool wrongModel = false;     // report a device family the program does not know
    int restartSilentPolls = 3;  // commands left unanswered after a restart into the loader
};

}  // namespace vq
