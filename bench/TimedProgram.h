// A program run to its end, as a script on a production line runs it: its exit code, its
// wall time and the CPU time it used (user and system, from wait4).
#pragma once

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
    static Result Run(const std::vector<std::string>& argv, const std::string& errPath);
};

}  // namespace vq::bench
