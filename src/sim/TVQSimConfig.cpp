/*
 * Chooses the device to simulate: a replay script wins over the multiplexer flag, and the single
 * panel is the fallback.
 */
#include "TVQSimConfig.h"

#include "TVQSimMultiplexer.h"
#include "TVQSimPanel.h"
#include "TVQSimReplay.h"

namespace vq {

std::unique_ptr<TVQSimDevice> TVQSimConfig::MakeDevice() const {
    if (replay) {
        return std::make_unique<TVQSimReplay>(replay);
    }
    if (multiplexer) {
        return std::make_unique<TVQSimMultiplexer>(mux);
    }
    return std::make_unique<TVQSimPanel>(panel, "panel", false);
}

}  // namespace vq
