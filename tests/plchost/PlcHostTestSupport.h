// Test support for the driver host: private folders, installation folders assembled from
// the staged modules, the process's installation folder pointed at them, and a scripted
// user-interface host.
#pragma once

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ScriptedHost.h"
#include "platform/TVQSettings.h"

namespace vq::test {

inline const std::string kStage = VQ_STAGE_DIR;
inline const std::string kTestModules = VQ_TEST_MODULE_DIR;

// Staged driver modules.
inline const std::string kIdecFile = "VQSeriesText_Tolvane.dll";
inline const std::string kThinkDoFile = "Merrow.dll";
inline const std::string kCtFile = "VQSeriesText_Danvik.dll";
inline const std::string kIdecName = "IDEC  Computer Link - Rev B";
inline const std::string kThinkDoName = "Entivity (Think & Do)  Modbus - Rev D";
inline const std::string kCtName = "Control Techniques (ANSI) Unidrive - Rev E";

inline std::string StagedModule(const std::string& file) { return kStage + "/dll/" + file; }
inline std::string TestModule(const std::string& variant) { return kTestModules + "/" + variant + ".dll"; }

// A private folder removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqplchost-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every entry of a folder, recursively, as paths relative to it.
inline std::vector<std::string> FolderContent(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        names.push_back(it->path().lexically_relative(folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An installation folder of a test: dll/ and driver/ and whatever a test puts in. Copies
// of modules are distinct files (two copies are two modules); the libraries beside dll/
// are links to the staged ones, where the copies' run path finds them.
class TestInstall {
public:
    TestInstall() {
        std::filesystem::create_directories(dir_.Path() + "/dll");
        std::filesystem::create_directories(dir_.Path() + "/driver");
        for (const char* library : {"VQSeriesText_Sarvel.dll", "libvqplatform.so"}) LinkStaged(library);
    }

    const std::string& Path() const { return dir_.Path(); }
    std::string Dll(const std::string& file) const { return dir_.Path() + "/dll/" + file; }

    // A copy of a module file in dll/ under a name of its own.
    std::string AddModule(const std::string& source, const std::string& asName) const {
        std::filesystem::copy_file(source, Dll(asName), std::filesystem::copy_options::overwrite_existing);
        return Dll(asName);
    }
    std::string AddStagedModule(const std::string& file) const { return AddModule(StagedModule(file), file); }
    // A file of the staged installation's root, linked into this one.
    void LinkStaged(const std::string& file) const {
        std::filesystem::create_symlink(kStage + "/" + file, dir_.Path() + "/" + file);
    }
    void UseRealSarvel() const { LinkStaged("Sarvel.dll"); }
    void UseSarvelStandIn() const {
        std::filesystem::copy_file(VQ_SARVEL_STANDIN, dir_.Path() + "/Sarvel.dll");
    }

private:
    TempDir dir_;
};

// Points the process's installation folder somewhere for a test's lifetime.
class ScopedInstallDir {
public:
    explicit ScopedInstallDir(const std::string& dir) { TVQSettings::Process().OverrideInstallDir(dir); }
    ~ScopedInstallDir() { TVQSettings::Process().OverrideInstallDir(std::string()); }
    ScopedInstallDir(const ScopedInstallDir&) = delete;
    ScopedInstallDir& operator=(const ScopedInstallDir&) = delete;
};

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) {
            ::setenv(name_.c_str(), old_.c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_ = false;
};

// A test with the scripted host installed; it fails on any box or dialog nobody expected.
class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_THAT(host_.Failures(), ::testing::IsEmpty());
        EXPECT_EQ(host_.PendingAnswers(), 0u);
    }

    ScriptedHost host_;
    ScopedHost scoped_{host_};
};

}  // namespace vq::test
