#include "TVQCommTrace.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/OutputTarget.h"

namespace vq {

namespace {

constexpr int kBytesPerLine = 40;

// The trace is opened by the user-interface thread and written by the operation
// worker, so its state sits behind one lock; the flag keeps an untraced link cheap.
struct TraceState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    std::string failure;  // the first failed write, until taken
    bool failed = false;  // the open trace has failed once: told once
    // Bytes on the current line, 0 to 39; 0 means the next output starts a line.
    int column = 0;
    std::atomic<bool> open{false};
};

TraceState& State() {
    static TraceState state;
    return state;
}

// Notes the first failure of the open trace; errno holds the reason.
void CheckLocked(TraceState& s, bool ok) {
    if (ok || s.failed) return;
    s.failed = true;
    if (s.failure.empty()) s.failure = s.path + ": " + std::strerror(errno != 0 ? errno : EIO);
}

void EndLine(TraceState& s) {
    if (s.column != 0) CheckLocked(s, std::fputc('\n', s.file) != EOF);
    s.column = 0;
}

void CloseLocked(TraceState& s) {
    if (s.file != nullptr) {
        CheckLocked(s, std::fflush(s.file) == 0);
        CheckLocked(s, std::fclose(s.file) == 0);
    }
    s.file = nullptr;
    s.open = false;
}

// The trace file at path, emptied; null when it cannot be opened or is not a regular
// file, which is then left as it is.
std::FILE* OpenRegular(const std::string& path) {
    std::string refusal;
    const int fd = OutputTarget::OpenEmptied(path, 0666, refusal);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace

void TVQCommTrace::Open(const std::string& path) {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
    s.file = OpenRegular(path);
    s.path = path;
    s.failed = false;
    s.column = 0;
    s.open = s.file != nullptr;
}

void TVQCommTrace::Open(std::FILE* file) {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
    s.file = file;
    s.path.clear();
    s.failed = false;
    s.column = 0;
    s.open = s.file != nullptr;
}

void TVQCommTrace::Close() {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    CloseLocked(s);
}

bool TVQCommTrace::IsOpen() { return State().open; }

std::string TVQCommTrace::TakeFailure() {
    TraceState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string failure;
    failure.swap(s.failure);
    return failure;
}

void TVQCommTrace::Note(const std::string& text) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    EndLine(s);
    CheckLocked(s, std::fprintf(s.file, "-- %s\n", text.c_str()) >= 0 && std::fflush(s.file) == 0);
}

void TVQCommTrace::Caption(const char* caption) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    EndLine(s);
    CheckLocked(s, std::fprintf(s.file, "%s\n", caption) >= 0 && std::fflush(s.file) == 0);
}

void TVQCommTrace::Byte(std::uint8_t value, bool masked) {
    TraceState& s = State();
    if (!s.open) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file == nullptr) return;
    const char end = s.column == kBytesPerLine - 1 ? '\n' : ' ';
    if (masked) {
        CheckLocked(s, std::fprintf(s.file, "**%c", end) >= 0);
    } else {
        CheckLocked(s, std::fprintf(s.file, "%02x%c", value, end) >= 0);
    }
    s.column = (s.column + 1) % kBytesPerLine;
}

}  // namespace vq
