// Test support for driver modules: loads a built module with dlopen, as the program does,
// and reaches it only through the names and pointer types of vqdriver.h.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "drivers/common/vqdriver.h"

namespace vq::test {

// Encoded addresses of this system are five bytes long.
using EncodedAddress = std::array<std::uint8_t, 5>;

// What ValidatePlc filled in, copied out of the module's block (which is then freed).
struct AddressResult {
    bool valid = false;
    EncodedAddress bytes{};
    std::int32_t access = -1;
    std::int32_t discrete = -1;
    std::int32_t itemCount = -1;
};

class DriverModule {
public:
    // fileName alone ("VQSeriesText_Tolvane.dll") is taken from the staged dll/ folder;
    // a path with a '/' is used as it is.
    explicit DriverModule(const std::string& fileName)
        : path_(fileName.find('/') == std::string::npos ? StagedPath(fileName) : fileName) {
        Load();
    }
    ~DriverModule() { Unload(); }
    DriverModule(const DriverModule&) = delete;
    DriverModule& operator=(const DriverModule&) = delete;

    static std::string StagedPath(const std::string& fileName) {
        return std::string(VQ_STAGE_DIR) + "/dll/" + fileName;
    }

    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

    // Unloads and loads the module again: its static state starts afresh. Fails the test
    // when the module stays in memory after the unload (something pins it).
    void Reload() {
        Unload();
        if (void* pinned = ::dlopen(path_.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            ADD_FAILURE() << path_ << " stays loaded after dlclose";
            ::dlclose(pinned);
        }
        Load();
    }

    // The export of that name, or nullptr.
    void* Symbol(const char* name) const { return handle_ == nullptr ? nullptr : ::dlsym(handle_, name); }
    bool Has(const char* name) const { return Symbol(name) != nullptr; }

    // A function export under its vqdriver.h pointer type; fails the test when missing.
    template <typename Fn>
    Fn Function(const char* name) const {
        void* symbol = Symbol(name);
        if (symbol == nullptr) {
            ADD_FAILURE() << "export " << name << " missing in " << path_;
        }
        return reinterpret_cast<Fn>(symbol);
    }

    // ---- data exports
    std::uint8_t MfgCode() const { return Byte("Plc_Mfg_Code"); }
    std::uint8_t ModelCode() const { return Byte("Plc_Model_Code"); }
    std::uint8_t ProtocolCode() const { return Byte("Plc_Protocol_code"); }
    std::string Name() const {
        const auto* name = static_cast<const char*>(Symbol("Plc_Name"));
        if (name == nullptr) {
            ADD_FAILURE() << "export Plc_Name missing in " << path_;
            return std::string();
        }
        return name;
    }

    // ---- function exports, called the way the program calls them
    bool ValidatePlc(PLC_ADDRESS_INFO* info, const char* text, std::int32_t access, std::int32_t dataType,
                     std::int32_t flagA = 0, std::int32_t flagB = 0) const {
        auto fn = Function<VqValidatePlcFn>("ValidatePlc");
        return fn != nullptr && fn(info, text, access, dataType, flagA, flagB);
    }
    bool ValidatePlcWithOutMsg(PLC_ADDRESS_INFO* info, const char* text, std::int32_t access,
                               std::int32_t dataType, std::int32_t flagA = 0, std::int32_t flagB = 0) const {
        auto fn = Function<VqValidatePlcWithOutMsgFn>("ValidatePlcWithOutMsg");
        return fn != nullptr && fn(info, text, access, dataType, flagA, flagB);
    }
    bool ReBuildAddress(PLC_ADDRESS_INFO* info, char* text, char* spare) const {
        auto fn = Function<VqReBuildAddressFn>("ReBuildAddress");
        return fn != nullptr && fn(info, text, spare);
    }
    bool ReBuildAddressWithOutMsg(PLC_ADDRESS_INFO* info, char* text, char* spare) const {
        auto fn = Function<VqReBuildAddressWithOutMsgFn>("ReBuildAddressWithOutMsg");
        return fn != nullptr && fn(info, text, spare);
    }
    PLC_DETAILS Details() const {
        PLC_DETAILS details{};
        if (auto fn = Function<VqPlcDetailsFn>("PlcDetails")) {
            fn(&details);
        }
        return details;
    }
    bool IsAtrFileExist(const std::string& path) const {
        auto fn = Function<VqIsAtrFileExistFn>("IsAtrFileExist");
        return fn != nullptr && fn(path.c_str());
    }
    bool IsAtrFileMatchingWithPLCDll(const std::string& path) const {
        auto fn = Function<VqIsAtrFileMatchingWithPLCDllFn>("IsAtrFileMatchingWithPLCDll");
        return fn != nullptr && fn(path.c_str());
    }
    bool CreateAtrFileWithDefaultAttributes(const std::string& path) const {
        auto fn = Function<VqCreateAtrFileWithDefaultAttributesFn>("CreateAtrFileWithDefaultAttributes");
        return fn != nullptr && fn(path.c_str());
    }
    bool LaunchObject(const std::string& path) const {
        auto fn = Function<VqLaunchObjectFn>("LaunchObject");
        return fn != nullptr && fn(path.c_str());
    }
    bool LaunchObjectVqText(const std::string& path) const {
        auto fn = Function<VqLaunchObjectVqTextFn>("LaunchObjectVqText");
        return fn != nullptr && fn(path.c_str());
    }
    std::int32_t CompareMapStrings(const std::uint8_t* a, const std::uint8_t* b) const {
        auto fn = Function<VqCompareMapStringsFn>("CompareMapStrings");
        return fn == nullptr ? -99 : fn(a, b);
    }
    void SetApplicationType(std::int32_t type) const {
        if (auto fn = Function<VqSetApplicationTypeFn>("SetApplicationType")) {
            fn(type);
        }
    }
    bool InitializeGlobalAttributeValues(const std::string& path) const {
        auto fn = Function<VqInitializeGlobalAttributeValuesFn>("InitializeGlobalAttributeValues");
        return fn != nullptr && fn(path.c_str());
    }
    void RemoveTempPLCAttributeFile() const {
        if (auto fn = Function<VqRemoveTempPLCAttributeFileFn>("RemoveTempPLCAttributeFile")) {
            fn();
        }
    }
    bool LoadResourceDll(std::int32_t which) const {
        auto fn = Function<VqLoadResourceDllFn>("LoadResourceDll");
        return fn != nullptr && fn(which);
    }
    bool UnloadResourceDll() const {
        auto fn = Function<VqUnloadResourceDllFn>("UnloadResourceDll");
        return fn != nullptr && fn();
    }

    // ---- helpers over the exports
    // ValidatePlc (or its quiet variant) with the encoded block copied out and freed.
    AddressResult Validate(const std::string& text, std::int32_t dataType, bool quiet = false,
                           std::int32_t access = 0, std::int32_t flagA = 0, std::int32_t flagB = 0) const {
        PLC_ADDRESS_INFO info{nullptr, -1, -1, -1};
        AddressResult result;
        result.valid = quiet ? ValidatePlcWithOutMsg(&info, text.c_str(), access, dataType, flagA, flagB)
                             : ValidatePlc(&info, text.c_str(), access, dataType, flagA, flagB);
        if (info.encoded != nullptr) {
            std::copy(info.encoded, info.encoded + result.bytes.size(), result.bytes.begin());
            std::free(info.encoded);
        }
        result.access = info.access;
        result.discrete = info.discrete;
        result.itemCount = info.itemCount;
        return result;
    }

    // ReBuildAddress (or its quiet variant) of these bytes; nothing when it fails.
    std::optional<std::string> Rebuild(const EncodedAddress& bytes, bool quiet = false) const {
        EncodedAddress copy = bytes;
        PLC_ADDRESS_INFO info{copy.data(), 0, 0, 1};
        std::vector<char> text(VQ_ADDRESS_TEXT_SIZE, 'x');
        std::vector<char> spare(VQ_ADDRESS_TEXT_SIZE, 0);
        const bool ok = quiet ? ReBuildAddressWithOutMsg(&info, text.data(), spare.data())
                              : ReBuildAddress(&info, text.data(), spare.data());
        if (!ok) {
            return std::nullopt;
        }
        return std::string(text.data());
    }

private:
    void Load() {
        ::dlerror();
        handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* error = ::dlerror();
            error_ = error != nullptr ? error : "dlopen failed";
        } else {
            error_.clear();
        }
    }
    void Unload() {
        if (handle_ != nullptr) {
            ::dlclose(handle_);
            handle_ = nullptr;
        }
    }
    std::uint8_t Byte(const char* name) const {
        const auto* value = static_cast<const std::uint8_t*>(Symbol(name));
        if (value == nullptr) {
            ADD_FAILURE() << "export " << name << " missing in " << path_;
            return 0;
        }
        return *value;
    }

    std::string path_;
    std::string error_;
    void* handle_ = nullptr;
};

// A private folder for a test's files, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqdriver-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) {
            path_ = buffer.data();
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The symbols a shared object defines in its dynamic symbol table, as "<nm type> <name>"
// (from nm -D --defined-only), for checking that a module exports nothing but its ABI.
// AddressSanitizer's ODR indicators (__odr_asan.*) belong to the instrumentation and are
// left out.
inline std::vector<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::vector<std::string> symbols;
    const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return symbols;
    }
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
            text.pop_back();
        }
        // "<address> <type> <name>"
        const auto first = text.find(' ');
        if (first != std::string::npos && text.find(" __odr_asan") == std::string::npos) {
            symbols.push_back(text.substr(first + 1));
        }
    }
    ::pclose(pipe);
    return symbols;
}

inline bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace vq::test
