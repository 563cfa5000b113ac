#include "TVQVersionModule.h"

#include "platform/SharedLibrary.h"
#include "platform/UiHost.h"

namespace vq {

namespace {

std::string& VersionText() {
    static std::string text;
    return text;
}

}  // namespace

void TVQVersionModule::Load(const std::string& installDir) {
    // Kept loaded for the whole run: the returned text may live in the module.
    static SharedLibrary module;
    VersionText().clear();
    if (!module.Load(installDir + "/" + kFileName)) {
        MessageBox(kLoadErrorText);
        return;
    }
    using GetVersion = const char* (*)();
    const auto getVersion = module.Function<GetVersion>(kExportName);
    if (getVersion == nullptr) return;
    const char* text = getVersion();
    if (text != nullptr) VersionText() = text;
}

const std::string& TVQVersionModule::Text() { return VersionText(); }

}  // namespace vq
