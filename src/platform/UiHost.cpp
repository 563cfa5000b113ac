#include "UiHost.h"

#include <atomic>

#include "ConsoleHost.h"

namespace vq {

namespace {

// The host of a program that installs none: the console, without assumed answers.
UiHost& DefaultHost() {
    static ConsoleHost host;
    return host;
}

// The catalogue scan thread may reach the host while the user-interface thread swaps it.
std::atomic<UiHost*> installed{nullptr};

// A worker's own host, which carries its calls to the window thread.
thread_local UiHost* threadHost = nullptr;

}  // namespace

UiHost& CurrentHost() { return threadHost != nullptr ? *threadHost : InstalledHost(); }

UiHost& InstalledHost() {
    UiHost* host = installed.load();
    return host != nullptr ? *host : DefaultHost();
}

UiHost* InstallHost(UiHost* host) { return installed.exchange(host); }

UiHost* SetThreadHost(UiHost* host) {
    UiHost* previous = threadHost;
    threadHost = host;
    return previous;
}

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return CurrentHost().MessageBox(text, caption, flags);
}

void ShowHelp(const std::string& file, int topic) { CurrentHost().ShowHelp(file, topic); }

int NegativeAnswer(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
        case MB_YESNO:
            return IDNO;
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
            // Cancel abandons the command; No could discard changes.
            return IDCANCEL;
        default:
            return IDOK;
    }
}

}  // namespace vq
