// The question the project reader asks the PLC catalogue: which driver module serves
// the PLC with these ids. The catalogue answers only once its scan has finished.
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQPlcLookup {
public:
    struct Entry {
        std::string name;        // the PLC name the module gives
        std::string modulePath;  // full path of the driver module
        bool IsEmpty() const { return name.empty() && modulePath.empty(); }
    };

    virtual ~TVQPlcLookup() = default;
    // Blocks until the catalogue is complete; an empty entry when no module reports the
    // pair.
    virtual Entry LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) = 0;
};

}  // namespace vq
