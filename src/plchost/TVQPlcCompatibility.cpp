/*
 * Answers whether addresses survive a PLC change by passing two id pairs to the utility library:
 * the new PLC's, read from the default attributes its module creates, and the current one's, read
 * from the project's attributes. Each failure on the way counts as "not compatible", which sends
 * TVQPlcChange to the branch that resets the tags after asking.
 */
#include "TVQPlcCompatibility.h"

#include "TVQPlcManager.h"
#include "TVQPlcMessages.h"
#include "model/TVQPlcAttributes.h"
#include "platform/SharedLibrary.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

// How the library exports its answer.
using IsConvertiblePLCFn = bool (*)(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t);

}  // namespace

bool TVQPlcCompatibility::IsConvertiblePLC(std::uint8_t newManufacturer, std::uint8_t newModel,
                                           std::uint8_t currentManufacturer, std::uint8_t currentModel) {
    SharedLibrary library(GetInstallDir() + "/" + kLibraryFile);
    if (!library.IsLoaded()) {
        MessageBox(TVQPlcMessages::kP002);
        return false;
    }
    auto convertible = library.Function<IsConvertiblePLCFn>("IsConvertiblePLC");
    return convertible != nullptr &&
           convertible(newManufacturer, newModel, currentManufacturer, currentModel);
}

bool TVQPlcCompatibility::IsCompatibleWith(const TVQPlcManager& newModule,
                                           const TVQPlcAttributes& projectAttributes) {
    TVQPlcAttributes defaults;
    // Defaults without ids are refused here, so the library is not loaded for a pair that does not
    // exist.
    if (!newModule.LoadDefaultAttributes(defaults) || !defaults.HasIds()) return false;
    return IsConvertiblePLC(defaults.ManufacturerId(), defaults.ModelId(), projectAttributes.ManufacturerId(),
                            projectAttributes.ModelId());
}

}  // namespace vq
