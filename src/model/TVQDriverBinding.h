// The project's hold on its loaded PLC driver module. Loading and releasing modules is
// the driver host's work: it installs a binder once, and every project binds through
// it. Without a binder there is no binding.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vq {

class TVQPlcAttributes;

class TVQDriverBinding {
public:
    // Loads the module named by the attribute block's module path; null when it cannot
    // be bound. The binder also tells the module it serves the configuration program and
    // hands it the block's attribute bytes.
    using Binder = std::function<std::unique_ptr<TVQDriverBinding>(const TVQPlcAttributes& attributes)>;

    // Releasing the binding unloads the module.
    virtual ~TVQDriverBinding() = default;

    // The loaded module's handle, for the driver host's calls into it.
    virtual void* Handle() const = 0;
    virtual const std::string& ModulePath() const = 0;

    // Installs the process-wide binder (an empty one removes it).
    static void InstallBinder(Binder binder);
    static bool HasBinder();
    // Binds the module of the attribute block through the installed binder; null without
    // a binder, for an empty module path, or when the binder refuses.
    static std::unique_ptr<TVQDriverBinding> Bind(const TVQPlcAttributes& attributes);
};

}  // namespace vq
