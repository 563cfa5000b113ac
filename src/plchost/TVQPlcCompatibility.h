// Whether a project's addresses can be carried over from one PLC to another. The rules
// belong to the version 1.0 utility library, Sarvel.dll in the installation folder,
// which is loaded afresh for every question.
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQPlcAttributes;
class TVQPlcManager;

class TVQPlcCompatibility {
public:
    static constexpr const char* kLibraryFile = "Sarvel.dll";

    // Sarvel.dll's IsConvertiblePLC for (new manufacturer, new model, current
    // manufacturer, current model); P002 and false when the library does not load,
    // false when it lacks the export.
    static bool IsConvertiblePLC(std::uint8_t newManufacturer, std::uint8_t newModel,
                                 std::uint8_t currentManufacturer, std::uint8_t currentModel);
    // The new module's default attributes against the project's: false when the
    // defaults cannot be had.
    static bool IsCompatibleWith(const TVQPlcManager& newModule, const TVQPlcAttributes& projectAttributes);
};

}  // namespace vq
