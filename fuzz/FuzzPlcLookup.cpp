/*
 * Answers PLC lookups from a fixed table keyed on both ids, without touching the disk; a pair
 * outside the table gives a value-initialised Entry.
 */
#include "FuzzPlcLookup.h"

namespace vq::fuzz {

TVQPlcLookup::Entry FuzzPlcLookup::LookUpPlc(std::uint8_t manufacturerId, std::uint8_t modelId) {
    if (modelId == 1) {
        switch (manufacturerId) {
            case 39:
                return {"IDEC Computer Link", "/opt/vqscribon/dll/VQSeriesText_Tolvane.dll"};
            case 34:
                return {"Entivity (Think & Do) Modbus", "/opt/vqscribon/dll/Merrow.dll"};
            case 35:
                return {"Control Techniques Unidrive ANSI", "/opt/vqscribon/dll/VQSeriesText_Danvik.dll"};
            default:
                break;
        }
    }
    // This pair shares its entry with manufacturer 39, model 1.
    if (manufacturerId == 31 && modelId == 2)
        return {"IDEC Computer Link", "/opt/vqscribon/dll/VQSeriesText_Tolvane.dll"};
    return {};
}

}  // namespace vq::fuzz
