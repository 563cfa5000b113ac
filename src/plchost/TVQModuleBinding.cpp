#include "TVQModuleBinding.h"

#include "TVQPlcMessages.h"
#include "drivers/common/vqdriver.h"
#include "platform/UiHost.h"

namespace vq {

std::unique_ptr<TVQDriverBinding> TVQModuleBinding::Bind(const std::string& path) {
    SharedLibrary library(path);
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
    return std::unique_ptr<TVQDriverBinding>(new TVQModuleBinding(std::move(library)));
}

void TVQModuleBinding::Install() { TVQDriverBinding::InstallBinder(&TVQModuleBinding::Bind); }

}  // namespace vq
