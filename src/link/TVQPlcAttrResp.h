// The panel's PLC attribute data, rebuilt into its stored form (a length that counts
// itself, then the data).
#pragma once

#include <vector>

#include "TVQXResp.h"

namespace vq {

class TVQPlcAttrResp : public TVQXResp {
public:
    static constexpr std::uint8_t kOpcode = 187;

    // A panel of a multi-panel system sends the check before the data.
    TVQPlcAttrResp(std::span<const std::uint8_t> frame, bool multiPanel);

    // The frame must hold the data its length field announces.
    static bool IsComplete(std::span<const std::uint8_t> frame, bool multiPanel);

    const std::vector<std::uint8_t>& AttributeData() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace vq
