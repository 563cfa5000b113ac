// The whole simulated installation: a panel or a multiplexer with panels, the line's
// faults and where the device memory is kept.
#pragma once

#include <memory>
#include <string>

#include "TVQSimDevice.h"
#include "TVQSimFaults.h"
#include "TVQSimMuxConfig.h"
#include "TVQSimPanelConfig.h"
#include "TVQSimReplayScript.h"

namespace vq {

struct TVQSimConfig {
    bool multiplexer = false;  // a multiplexer with panels instead of one panel
    TVQSimPanelConfig panel;   // the directly connected panel
    TVQSimMuxConfig mux;       // the multiplexer and its panels
    TVQSimFaults faults;
    std::string storePath;  // empty: memory lives as long as the simulator
    // A trace to play back instead of a device (null: a panel or a multiplexer).
    std::shared_ptr<const TVQSimReplayScript> replay;

    // The device at the program's end of the line.
    std::unique_ptr<TVQSimDevice> MakeDevice() const;
};

}  // namespace vq
