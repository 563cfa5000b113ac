/*
 * Starts a program as a traced child and drives it from one system call stop to the next. Run
 * builds the argument arrays, forks, waits for the child's own first stop, sets the trace options
 * and then loops, counting stops until the program ends or the chosen one is reached. Nothing is
 * kept in the object between runs, so a count from one run can serve as the kill point of the
 * next.
 */
#include "TracedProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace vq::test {

namespace {

constexpr int kSyscallStop = SIGTRAP | 0x80;  // with PTRACE_O_TRACESYSGOOD
// The child's exit status when it cannot be traced (a seccomp filter, a security module).
constexpr int kCannotTrace = 125;

// The pointers borrow the strings' storage, so texts must outlive them; the closing null is what
// execve needs to find the end.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

bool EntersExclusiveCreate(pid_t pid) {
    __ptrace_syscall_info info{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0) return false;
    // Only openat is recognised, and only on entry; its third argument, args[2], holds the flags.
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY || info.entry.nr != SYS_openat) return false;
    const auto both = static_cast<unsigned long long>(O_CREAT | O_EXCL);
    return (info.entry.args[2] & both) == both;
}

// Waits until the child is gone; a killed tracee may still report a stop first.
void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
}

}  // namespace

TracedProcess::TracedProcess(std::vector<std::string> argv, std::vector<std::string> env)
    : argv_(std::move(argv)), env_(std::move(env)) {}

TracedProcess::Result TracedProcess::Run(int killAt) const {
    Result result;
    const std::vector<char*> argv = Pointers(argv_);
    const std::vector<char*> envp = Pointers(env_);
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) StartChild(argv, envp);

    int status = 0;
    // The child stops itself before exec, so the options hold from its first call on.
    if (waitpid(pid, &status, 0) != pid) return result;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotTrace) return result;
    result.traced = true;
    // EXITKILL makes the kernel kill the child if this process dies first, so no stopped program
    // is left behind.
    if (!WIFSTOPPED(status) || ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                                      PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL) != 0) {
        kill(pid, SIGKILL);
        Reap(pid);
        return result;
    }
    int deliver = 0;
    while (ptrace(PTRACE_SYSCALL, pid, nullptr, deliver) == 0 && waitpid(pid, &status, 0) == pid) {
        deliver = 0;
        if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
            return result;
        }
        if (WIFSIGNALED(status)) return result;
        const int stop = WSTOPSIG(status);
        if (stop == kSyscallStop) {
            // Compared before counting, so killAt 0 kills at the first stop and the stops field
            // then equals killAt. A negative value never matches.
            if (result.stops == killAt) {
                kill(pid, SIGKILL);
                Reap(pid);
                result.killed = true;
                return result;
            }
            if (result.firstCreate < 0 && EntersExclusiveCreate(pid)) result.firstCreate = result.stops;
            ++result.stops;
        } else if (stop != SIGTRAP || (status >> 16) == 0) {
            deliver = stop;  // the program's own signal goes on to it
        }
    }
    kill(pid, SIGKILL);
    Reap(pid);
    return result;
}

void TracedProcess::StartChild(const std::vector<char*>& argv, const std::vector<char*>& envp) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
    }
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kCannotTrace);
    // Hands control to the parent before exec; the parent resumes with signal 0, so this SIGSTOP
    // is never delivered.
    raise(SIGSTOP);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

}  // namespace vq::test
