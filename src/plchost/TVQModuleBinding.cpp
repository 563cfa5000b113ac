#include "TVQModuleBinding.h"

#include "TVQPlcMessages.h"
#include "TVQTempAttributeFile.h"
#include "drivers/common/vqdriver.h"
#include "model/TVQPlcAttributes.h"
#include "platform/TVQSettings.h"
#include "platform/UiHost.h"

namespace vq {

std::unique_ptr<TVQDriverBinding> TVQModuleBinding::Bind(const TVQPlcAttributes& attributes) {
    SharedLibrary library(attributes.ModulePath());
    if (!library.IsLoaded()) {
        // Setting the application type is the first thing that fails without a module.
        MessageBox(TVQPlcMessages::kP009);
        return nullptr;
    }
    auto set = library.Function<VqSetApplicationTypeFn>("SetApplicationType");
    if (set != nullptr) {
        set(VQ_APP_TYPE_SCRIBON);
    } else {
        MessageBox(TVQPlcMessages::kP009);
    }
    InitializeGlobals(library, attributes);
    return std::unique_ptr<TVQDriverBinding>(new TVQModuleBinding(std::move(library)));
}

// A freshly loaded module knows nothing of the project's settings; the IDEC module, for
// one, accepts its extended MicroSmart ranges only after reading the PLC model byte.
void TVQModuleBinding::InitializeGlobals(SharedLibrary& library, const TVQPlcAttributes& attributes) {
    auto initialize = library.Function<VqInitializeGlobalAttributeValuesFn>("InitializeGlobalAttributeValues");
    auto createDefaults =
        library.Function<VqCreateAtrFileWithDefaultAttributesFn>("CreateAtrFileWithDefaultAttributes");
    const std::vector<std::uint8_t>& bytes = attributes.Bytes();
    if (initialize == nullptr || createDefaults == nullptr || bytes.size() < 2) return;
    TVQTempAttributeFile file(GetInstallDir());
    std::vector<std::uint8_t> defaults;
    if (!file.IsCreated() || !createDefaults(file.Path().c_str()) || !file.Load(defaults)) return;
    // Only a whole attribute file of this module, shaped like its own: another PLC's
    // attributes (a change in progress) or a block cut short must not set its state.
    if (defaults.size() != bytes.size() || defaults[0] != bytes[0] || defaults[1] != bytes[1]) return;
    if (file.Save(bytes)) initialize(file.Path().c_str());
}

void TVQModuleBinding::Install() { TVQDriverBinding::InstallBinder(&TVQModuleBinding::Bind); }

}  // namespace vq
