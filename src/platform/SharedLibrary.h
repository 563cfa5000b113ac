// A shared library loaded by path with dlopen and released with dlclose when the object
// goes; exports are looked up by name on this library's own handle.
#pragma once

#include <string>

namespace vq {

class SharedLibrary {
public:
    SharedLibrary() = default;
    // Loads path (RTLD_NOW | RTLD_LOCAL); check IsLoaded() and ErrorText().
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Releases what is loaded and loads path; false with ErrorText() set on failure.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The address of an export (function or data), nullptr with ErrorText() set when the
    // library has none or nothing is loaded.
    void* Symbol(const std::string& name);
    template <typename T>
    T Function(const std::string& name) {
        return reinterpret_cast<T>(Symbol(name));
    }
    template <typename T>
    T* Data(const std::string& name) {
        return static_cast<T*>(Symbol(name));
    }

    // The loader's reason for the last failure (dlerror's text).
    const std::string& ErrorText() const { return errorText_; }
    void* Handle() const { return handle_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    std::string errorText_;
};

}  // namespace vq
