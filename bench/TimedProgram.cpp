/*
 * Starts child programs with posix_spawn and collects their exit code, wall time and CPU time
 * through wait4. The clock is read just before each spawn, so the start of the process counts in
 * its wall time. A single run simply blocks until its child ends. Several runs are watched
 * together through process descriptors and poll, so a short program is not charged for a longer
 * one started before it. A program that could not be started keeps the default result, with exit
 * code -1.
 */
#include "TimedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vq::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

pid_t TimedProgram::Spawn(const Launch& launch) {
    std::vector<char*> args;
    // The pointers borrow the strings of launch, which must stay alive until posix_spawn returns.
    for (const std::string& arg : launch.argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty standard input, a program that asks a question reads end of file instead of
    // waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, launch.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

TimedProgram::Result TimedProgram::Reap(pid_t pid, Clock::time_point start) {
    Result result;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // A child ended by a signal has no exit status and gets -1, like one that never started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TimedProgram::Result TimedProgram::Run(const std::vector<std::string>& argv, const std::string& errPath) {
    const auto start = Clock::now();
    const pid_t pid = Spawn({argv, errPath});
    if (pid < 0) return {};
    return Reap(pid, start);
}

std::vector<TimedProgram::Result> TimedProgram::RunTogether(const std::vector<Launch>& launches) {
    const std::size_t n = launches.size();
    std::vector<Result> results(n);
    std::vector<pid_t> pids(n, -1);
    std::vector<Clock::time_point> starts(n);
    std::vector<pollfd> ends(n, pollfd{-1, POLLIN, 0});
    std::size_t running = 0;
    for (std::size_t i = 0; i < n; ++i) {
        starts[i] = Clock::now();
        pids[i] = Spawn(launches[i]);
        // Readable once the program has ended: each is timed to its own end, in any order.
        if (pids[i] >= 0) ends[i].fd = static_cast<int>(syscall(SYS_pidfd_open, pids[i], 0));
        if (ends[i].fd >= 0) ++running;
    }
    while (running > 0) {
        // A failed poll, such as one interrupted by a signal, is tried again.
        if (poll(ends.data(), ends.size(), -1) < 0) continue;
        for (std::size_t i = 0; i < n; ++i) {
            if (ends[i].fd < 0 || (ends[i].revents & POLLIN) == 0) continue;
            results[i] = Reap(pids[i], starts[i]);
            close(ends[i].fd);
            // poll passes over a negative descriptor.
            ends[i].fd = -1;
            // Marks the child as reaped, so the last loop does not wait for it a second time.
            pids[i] = -1;
            --running;
        }
    }
    // A program no descriptor could be had for is waited for last.
    for (std::size_t i = 0; i < n; ++i) {
        if (pids[i] >= 0) results[i] = Reap(pids[i], starts[i]);
    }
    return results;
}

}  // namespace vq::bench
