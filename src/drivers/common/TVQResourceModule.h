// The resource module of a driver module: LoadResourceDll(0) takes the already-loaded core
// module as the source of dialogs and texts, LoadResourceDll(1) loads the resource module.
// While one is active, every export that shows a dialog or a text enters a Scope; only the
// outermost entry switches the resource source.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "TVQMessageSwitch.h"

namespace vq {

class TVQResourceModule {
public:
    // coreName and resourceName are file names such as "Brisco.dll" and "Brisco_Res.dll".
    TVQResourceModule(std::string coreName, std::string resourceName, const TVQMessageSwitch& messages);
    ~TVQResourceModule();
    TVQResourceModule(const TVQResourceModule&) = delete;
    TVQResourceModule& operator=(const TVQResourceModule&) = delete;

    // 0: the core module, which must already be loaded; 1: the resource module, looked for
    // beside this driver module first, then on the library search path. Any other value
    // gives false. A module that cannot be found shows "Unable to load <name>" (no icon).
    bool Load(int which);
    // Releases what Load took and stops the switching; always true.
    bool Unload();

    bool IsActive() const;
    // The resource source while inside a Scope with an active module, else nullptr.
    void* Current() const;
    // How many Scopes are open.
    int Depth() const { return depth_.load(); }

    class Scope {
    public:
        explicit Scope(TVQResourceModule& resources);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TVQResourceModule& resources_;
    };

private:
    void Enter();
    void Leave();
    void* OpenCore() const;
    void* OpenResource() const;
    // The folder of the driver module this code is linked into, with a trailing '/'.
    static std::string OwnFolder();

    std::string coreName_;
    std::string resourceName_;
    const TVQMessageSwitch& messages_;
    mutable std::mutex mutex_;
    void* handle_ = nullptr;
    void* current_ = nullptr;
    std::atomic<int> depth_{0};
};

}  // namespace vq
