/*
 * Loads a driver module and lends its handle to the base class; the destructor takes it back
 * before library_, destroyed afterwards, unloads the module.
 */
#include "TVQPlcManager2.h"

namespace vq {

TVQPlcManager2::TVQPlcManager2(const std::string& path, AppType appType) : library_(path) {
    if (!library_.IsLoaded()) return;
    SetModule(library_.Handle());
    if (GetPlcName().empty()) return;
    if (appType == AppType::Announce) {
        SetModuleAppType(VQ_APP_TYPE_SCRIBON);
    } else {
        SetModuleAppTypeQuietly(VQ_APP_TYPE_SCRIBON);
    }
}

TVQPlcManager2::~TVQPlcManager2() { SetModule(nullptr); }

}  // namespace vq
