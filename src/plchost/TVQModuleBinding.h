// A project's hold on its driver module: the module loaded from the attribute block's
// path and told it serves the configuration program (application type 2); destroying
// the binding unloads it. Install() makes every TVQProject bind through this class.
#pragma once

#include <memory>
#include <string>

#include "model/TVQDriverBinding.h"
#include "platform/SharedLibrary.h"

namespace vq {

class TVQModuleBinding : public TVQDriverBinding {
public:
    // Loads the module of the attribute block. A module that does not load, or lacks
    // SetApplicationType, is reported with P009; only a loaded one gives a binding.
    // A module with module-wide settings reads them from the block's attribute bytes.
    static std::unique_ptr<TVQDriverBinding> Bind(const TVQPlcAttributes& attributes);
    // Installs Bind as the binder of every project.
    static void Install();

    void* Handle() const override { return library_.Handle(); }
    const std::string& ModulePath() const override { return library_.Path(); }

private:
    static void InitializeGlobals(SharedLibrary& library, const TVQPlcAttributes& attributes);

    explicit TVQModuleBinding(SharedLibrary library) : library_(std::move(library)) {}

    SharedLibrary library_;
};

}  // namespace vq
