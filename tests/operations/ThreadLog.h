// The test module that records the thread of every export call, in an installation
// folder of its own with its catalogue, and a PLC of it whose addresses it accepts.
#pragma once

#include <map>
#include <string>

#include "OperationsTestSupport.h"
#include "platform/SharedLibrary.h"

namespace vq {

// The test module's counts, read through its own exports. Holding the module keeps the
// counts over every bind and release of the operations.
class ThreadLog {
public:
    static std::string Dir() { return VQ_THREADLOG_DIR; }

    ThreadLog() : library_(Dir() + "/dll/ThreadLog.dll") {
        start_ = library_.Function<void (*)()>("ThreadLogStart");
        count_ = library_.Function<int (*)()>("ThreadLogExportCount");
        name_ = library_.Function<const char* (*)(int)>("ThreadLogExportName");
        calls_ = library_.Function<int (*)(int)>("ThreadLogCalls");
        offThread_ = library_.Function<int (*)(int)>("ThreadLogCallsOffThread");
    }
    bool IsLoaded() const { return start_ && count_ && name_ && calls_ && offThread_; }

    // From now on every call is expected on the calling thread.
    void Start() const { start_(); }
    // Calls per export since Start.
    std::map<std::string, int> Calls() const { return Counts(calls_); }
    // The exports called off the expected thread, with how often.
    std::map<std::string, int> OffThread() const { return Counts(offThread_); }

private:
    std::map<std::string, int> Counts(int (*counts)(int)) const {
        std::map<std::string, int> found;
        for (int i = 0; i < count_(); ++i) {
            if (counts(i) > 0) found[name_(i)] = counts(i);
        }
        return found;
    }

    SharedLibrary library_;
    void (*start_)() = nullptr;
    int (*count_)() = nullptr;
    const char* (*name_)(int) = nullptr;
    int (*calls_)(int) = nullptr;
    int (*offThread_)(int) = nullptr;
};

// The catalogue of the test's installation folder.
class ThreadLogCatalogue : public TVQPlcLookup {
public:
    ThreadLogCatalogue() {
        catalogue_.StartScan(ThreadLog::Dir());
        catalogue_.Wait();
    }
    Entry LookUpPlc(std::uint8_t manufacturer, std::uint8_t model) override {
        const TVQPlcCatalogue::Entry entry = catalogue_.LookUpPlc(manufacturer, model);
        return {entry.name, entry.path};
    }

private:
    TVQPlcCatalogue catalogue_;
};

inline std::string RegisterAddress(int n) { return "R" + std::to_string(n); }
const test::Plc kThreadLogPlc{"Thread log", 241, 7, "ThreadLog", RegisterAddress, true};

}  // namespace vq
