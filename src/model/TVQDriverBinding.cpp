#include "TVQDriverBinding.h"

#include <mutex>
#include <utility>

#include "TVQPlcAttributes.h"

namespace vq {

namespace {

// The driver host installs the binder while projects may be copied on a worker.
std::mutex& BinderMutex() {
    static std::mutex mutex;
    return mutex;
}

TVQDriverBinding::Binder& InstalledBinder() {
    static TVQDriverBinding::Binder binder;
    return binder;
}

}  // namespace

void TVQDriverBinding::InstallBinder(Binder binder) {
    std::lock_guard<std::mutex> lock(BinderMutex());
    InstalledBinder() = std::move(binder);
}

bool TVQDriverBinding::HasBinder() {
    std::lock_guard<std::mutex> lock(BinderMutex());
    return static_cast<bool>(InstalledBinder());
}

std::unique_ptr<TVQDriverBinding> TVQDriverBinding::Bind(const TVQPlcAttributes& attributes) {
    if (attributes.ModulePath().empty()) return nullptr;
    Binder binder;
    {
        std::lock_guard<std::mutex> lock(BinderMutex());
        binder = InstalledBinder();
    }
    // Called outside the lock: a binder may show a message box and take its time.
    return binder ? binder(attributes) : nullptr;
}

}  // namespace vq
