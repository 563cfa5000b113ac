// The catalogue the project file target reads against: the three driver modules of the
// system and the PLC of the model tests' projects, found at once.
#pragma once

#include "model/TVQPlcLookup.h"

namespace vq::fuzz {

class FuzzPlcLookup : public TVQPlcLookup {
public:
    Entry LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) override;
};

}  // namespace vq::fuzz
