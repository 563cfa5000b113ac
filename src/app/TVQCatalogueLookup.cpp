/*
 * Asks the application's catalogue for a PLC and hands back the entry's name and path unchanged.
 */
#include "TVQCatalogueLookup.h"

#include "plchost/TVQPlcCatalogue.h"

namespace vq {

TVQPlcLookup::Entry TVQCatalogueLookup::LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) {
    const TVQPlcCatalogue::Entry entry = catalogue_.LookUpPlc(manufacturerId, modelId);
    return Entry{entry.name, entry.path};
}

}  // namespace vq
