#include "TVQCommTrace.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace vq {

namespace {

constexpr int kBytesPerLine = 40;

// The trace is opened by the user-interface thread and written by the operation
// worker, so its state sits behind one lock; the flag keeps an untraced link cheap.
struct TraceState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    int column = 0;
    std::atomic<bool> open{false};
};

TraceState& State() {
    static TraceState state;
    return state;
}

void EndLine(TraceState& s) {
    if (s.column != 0) std::fputc('\n', s.file);
    s.column = 0;
}

void CloseLocked(TraceState& s) {
    if (s.file != nullptr) std::fclose(s.file);
    s.file = nullptr;
    s.open = false;
}

}  // namespace

void TVQCommTrace::Open(const std::string& path) {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
    s.file = std::fopen(path.c_str(), "w");
    s.column = 0;
    s.open = s.file != nullptr;
}

void TVQCommTrace::Open(std::FILE* file) {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
    s.file = file;
    s.column = 0;
    s.open = s.file != nullptr;
}

void TVQCommTrace::Close() {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
}

bool TVQCommTrace::IsOpen() { return State().open; }

void TVQCommTrace::Note(const std::string& text) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    EndLine(s);
    std::fprintf(s.file, "-- %s\n", text.c_str());
    std::fflush(s.file);
}

void TVQCommTrace::Caption(const char* caption) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    EndLine(s);
    std::fprintf(s.file, "%s\n", caption);
    std::fflush(s.file);
}

void TVQCommTrace::Byte(std::uint8_t value, bool masked) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    const char end = s.column == kBytesPerLine - 1 ? '\n' : ' ';
    if (masked) {
        std::fprintf(s.file, "**%c", end);
    } else {
        std::fprintf(s.file, "%02x%c", value, end);
    }
    s.column = (s.column + 1) % kBytesPerLine;
}

}  // namespace vq
