// A TVQPlcManager that owns its module: loaded from a path when constructed, unloaded
// when destroyed. Used for one catalogue scan step or one PLC change.
#pragma once

#include <string>

#include "TVQPlcManager.h"
#include "platform/SharedLibrary.h"

namespace vq {

class TVQPlcManager2 : public TVQPlcManager {
public:
    // How the module learns it serves the configuration program: Announce reports a
    // module without SetApplicationType (P009); Quiet, for the catalogue scan on its
    // own thread, shows nothing.
    enum class AppType { Announce, Quiet };

    explicit TVQPlcManager2(const std::string& path, AppType appType = AppType::Announce);
    virtual ~TVQPlcManager2();
    TVQPlcManager2(const TVQPlcManager2&) = delete;
    TVQPlcManager2& operator=(const TVQPlcManager2&) = delete;

    bool IsLoaded() const { return library_.IsLoaded(); }
    const std::string& Path() const { return library_.Path(); }
    // The loader's reason when the module did not load.
    const std::string& ErrorText() const { return library_.ErrorText(); }

private:
    SharedLibrary library_;
};

}  // namespace vq
