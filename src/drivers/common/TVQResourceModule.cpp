/*
 * Holds the library that serves as resource source and publishes it while a Scope is open. Load
 * stores the handle, Enter copies it to current_ for the outermost Scope, and Leave clears it
 * again. mutex_ guards both pointers, while the nesting depth is an atomic count.
 */
#include "TVQResourceModule.h"

#include <dlfcn.h>

#include <utility>

#include "platform/UiHost.h"

namespace vq {

TVQResourceModule::TVQResourceModule(std::string coreName, std::string resourceName,
                                     const TVQMessageSwitch& messages)
    : coreName_(std::move(coreName)), resourceName_(std::move(resourceName)), messages_(messages) {}

TVQResourceModule::~TVQResourceModule() { Unload(); }

bool TVQResourceModule::Load(int which) {
    if (which != 0 && which != 1) {
        return false;
    }
    // Opening and the failure message happen before the lock is taken; a failed load leaves the
    // earlier handle in place.
    void* handle = which == 0 ? OpenCore() : OpenResource();
    if (handle == nullptr) {
        messages_.Show("Unable to load " + (which == 0 ? coreName_ : resourceName_), MB_OK);
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The new handle is already open here, so loading the same library again only lowers its
    // reference count and does not unload it.
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
    handle_ = handle;
    return true;
}

bool TVQResourceModule::Unload() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        // Cleared so that a second Unload, or the destructor, does not close the handle twice.
        handle_ = nullptr;
    }
    current_ = nullptr;
    return true;
}

bool TVQResourceModule::IsActive() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handle_ != nullptr;
}

void* TVQResourceModule::Current() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return current_;
}

void TVQResourceModule::Enter() {
    // fetch_add returns the old depth, so only the step from 0 to 1 sets the source; nested
    // entries leave it alone.
    if (depth_.fetch_add(1) == 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = handle_;
    }
}

void TVQResourceModule::Leave() {
    if (depth_.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = nullptr;
    }
}

void* TVQResourceModule::OpenCore() const {
    // The core module is only taken when something has loaded it already.
    void* handle = ::dlopen(coreName_.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null for a library not yet loaded; a hit adds a reference, which Unload
    // releases.
    if (handle == nullptr) {
        handle = ::dlopen((OwnFolder() + coreName_).c_str(), RTLD_LAZY | RTLD_NOLOAD);
    }
    return handle;
}

void* TVQResourceModule::OpenResource() const {
    void* handle = ::dlopen((OwnFolder() + resourceName_).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        handle = ::dlopen(resourceName_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    }
    return handle;
}

std::string TVQResourceModule::OwnFolder() {
    Dl_info info{};
    // Looking up the address of this very function yields the file it is linked into.
    if (::dladdr(reinterpret_cast<void*>(&TVQResourceModule::OwnFolder), &info) == 0 ||
        info.dli_fname == nullptr) {
        return std::string();
    }
    std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    // The slash is kept so a file name can be appended directly; without one the result is empty
    // and the bare name is used.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

TVQResourceModule::Scope::Scope(TVQResourceModule& resources) : resources_(resources) { resources_.Enter(); }

TVQResourceModule::Scope::~Scope() { resources_.Leave(); }

}  // namespace vq
