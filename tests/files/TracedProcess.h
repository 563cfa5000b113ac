// A program run under ptrace, stopped at every system call its main thread enters and
// leaves, and killed with SIGKILL at a chosen stop. Counting stops gives kill points that
// are exact and repeatable without changing the program; the entry stop of a call kills
// before the call, its exit stop after it.
#pragma once

#include <string>
#include <vector>

namespace vq::test {

class TracedProcess {
public:
    struct Result {
        int stops = 0;         // system call stops passed before the end (or the kill)
        bool killed = false;   // ended by our SIGKILL
        int exitCode = -1;     // when it ended by itself
        int firstCreate = -1;  // the stop entering the first exclusive create (O_CREAT|O_EXCL)
        bool traced = false;   // false: this system does not let us trace the program
    };

    // argv[0] is the program's path; env the whole environment of the run.
    TracedProcess(std::vector<std::string> argv, std::vector<std::string> env);

    // Runs the program to its end, or kills it at stop killAt (0 is the first); never
    // when killAt is negative. Its output goes to /dev/null.
    Result Run(int killAt = -1) const;

private:
    [[noreturn]] static void StartChild(const std::vector<char*>& argv, const std::vector<char*>& envp);

    std::vector<std::string> argv_;
    std::vector<std::string> env_;
};

}  // namespace vq::test
