// vqscribon-sim: a panel, or a multiplexer with panels, on a pseudo-terminal or a tty.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "TVQSimOptions.h"
#include "TVQSimPtyServer.h"
#include "TVQSimulator.h"

namespace {
std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested.store(true); }

int Fail(const std::string& text) {
    std::fprintf(stderr, "vqscribon-sim: %s\n", text.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    // Without a standard output the tty line has nowhere to go, and the pseudo-terminal
    // opened next would take its number and be fed the line itself.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        return Fail(std::string("write error: ") + std::strerror(errno));
    }
    vq::TVQSimOptions options;
    std::string output;
    const int code = vq::TVQSimOptions::Parse(argc, argv, options, output);
    if (code != vq::TVQSimOptions::kContinue) {
        std::fputs(output.c_str(), code == 0 ? stdout : stderr);
        return code;
    }

    // The stop signals stay blocked except while the server waits, so none slips
    // between its check of the flag and its wait. A hang-up of the terminal it was
    // started from stops it as cleanly as SIGTERM, the store written.
    sigset_t stopSignals;
    sigset_t waitMask;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGHUP);
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    vq::TVQSimulator simulator(options.config);
    std::string error;
    // A store that cannot be written would lose every change at the end, after the
    // program was told each write succeeded.
    if (!simulator.LoadStore(error) || !simulator.CanSaveStore(error)) {
        return Fail(error);
    }
    if (!options.quiet) {
        simulator.Line()->SetLog([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
    simulator.Line()->SetLogFrames(options.logFrames);

    vq::TVQSimPtyServer server(simulator);
    const bool opened =
        options.linkPath.empty() ? server.CreatePty(error) : server.OpenTty(options.linkPath, error);
    if (!opened) {
        return Fail(error);
    }
    // The tty's path is what a caller waits for: a line that did not arrive fails the run.
    errno = 0;
    const bool told = std::printf("%s\n", server.Path().c_str()) >= 0;
    if (std::fflush(stdout) != 0 || !told || std::ferror(stdout) != 0) {
        return Fail(std::string("write error") +
                    (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }

    if (!server.Serve(stopRequested, &waitMask, error)) {
        return Fail(error);
    }
    return 0;
}
