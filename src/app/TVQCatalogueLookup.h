// The application's PLC catalogue as the project reader and the panel operations ask it.
#pragma once

#include "model/TVQPlcLookup.h"

namespace vq {

class TVQPlcCatalogue;

class TVQCatalogueLookup : public TVQPlcLookup {
public:
    explicit TVQCatalogueLookup(TVQPlcCatalogue& catalogue) : catalogue_(catalogue) {}

    Entry LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) override;

private:
    TVQPlcCatalogue& catalogue_;
};

}  // namespace vq
