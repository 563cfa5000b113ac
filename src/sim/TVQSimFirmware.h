// A device's operating firmware and its download through the loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "TVQSimBlockLoad.h"
#include "TVQSimImageHeader.h"

namespace vq {

class TVQSimFirmware {
public:
    // model: the device's model code, which a marked image must name; evenLength: the
    // device programs 16-bit words and refuses an image of odd length.
    TVQSimFirmware(int model, std::size_t capacity, bool evenLength);

    // One firmware block; the result code is 9 for an image built for another model.
    TVQSimBlockLoad::Result TakeBlock(std::uint8_t block, std::uint8_t phase, const std::uint8_t* data,
                                      std::size_t n);

    // True while the device holds a complete firmware (the factory one, or the last image
    // downloaded in full); false from the start of a download until its last block.
    bool Ready() const { return ready_; }
    // The last complete image downloaded; empty for the factory firmware.
    const std::vector<std::uint8_t>& Image() const { return image_; }
    // The revision the installed image names in its mark, if any.
    std::optional<TVQSimFirmwareId> Id() const;
    // Installs an image without a download (a stored device).
    void Install(std::vector<std::uint8_t> image);

private:
    int model_;
    bool evenLength_;
    TVQSimBlockLoad load_;
    std::vector<std::uint8_t> image_;
    bool ready_ = true;
};

}  // namespace vq
