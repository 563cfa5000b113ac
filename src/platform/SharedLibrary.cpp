/*
 * Holds one shared library at a time and looks up its exports, turning failures into text for
 * ErrorText. Load first releases the library held before, then has ElfImageCheck examine the file,
 * and calls dlopen only when that passes. Symbol needs a loaded handle, and an address it returned
 * must not be used after Unload, another Load or destruction.
 */
#include "SharedLibrary.h"

#include "ElfImageCheck.h"

#include <dlfcn.h>

#include <utility>

namespace vq {

namespace {

// dlerror hands out a message once and then returns null, so the fallback covers the case of
// nothing pending.
std::string LoaderError(const std::string& fallback) {
    const char* text = ::dlerror();
    return text != nullptr ? std::string(text) : fallback;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& path) { Load(path); }

SharedLibrary::~SharedLibrary() { Unload(); }

// The source gives up its handle, so only one of the two objects calls dlclose on it.
SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      errorText_(std::move(other.errorText_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        path_ = std::move(other.path_);
        errorText_ = std::move(other.errorText_);
    }
    return *this;
}

bool SharedLibrary::Load(const std::string& path) {
    Unload();
    path_ = path;
    errorText_.clear();
    if (path.empty()) {
        errorText_ = "no library path given";
        return false;
    }
    ElfImageCheck image;
    if (!image.HoldsItsSegments(path)) {
        errorText_ = image.Reason();
        return false;
    }
    ::dlerror();
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        errorText_ = LoaderError(path + ": cannot be loaded");
        return false;
    }
    return true;
}

void SharedLibrary::Unload() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

void* SharedLibrary::Symbol(const std::string& name) {
    if (handle_ == nullptr) {
        errorText_ = "no library is loaded";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle_, name.c_str());
    // A null address can be a symbol's real value, so dlerror, emptied just before the lookup,
    // decides whether it failed.
    const char* error = ::dlerror();
    if (error != nullptr) {
        errorText_ = error;
        return nullptr;
    }
    if (address == nullptr) {
        errorText_ = path_ + ": " + name + " is null";
    }
    return address;
}

}  // namespace vq
