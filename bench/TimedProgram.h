// A program run to its end, as a script on a production line runs it: its exit code, its
// wall time and the CPU time it used (user and system, from wait4). Several programs may
// run at once, each timed to its own end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vq::bench {

class TimedProgram {
public:
    struct Result {
        int exitCode = -1;
        double wallSeconds = 0;
        double cpuSeconds = 0;
    };
    // argv[0] is the program's path; stdout is dropped, stderr goes to errPath.
    struct Launch {
        std::vector<std::string> argv;
        std::string errPath;
    };

    static Result Run(const std::vector<std::string>& argv, const std::string& errPath);
    // Starts them all, one right after the other, and waits for every one.
    static std::vector<Result> RunTogether(const std::vector<Launch>& launches);

private:
    // The started child, or -1.
    static pid_t Spawn(const Launch& launch);
    // Reaps the child that has ended, with its times.
    static Result Reap(pid_t pid, std::chrono::steady_clock::time_point start);
};

}  // namespace vq::bench
