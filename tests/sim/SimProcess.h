// The staged vqscribon-sim run as a separate process, and the program's end of its tty.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vq::test {

class SimProcess {
public:
    SimProcess() = default;
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // Starts the simulator with `args`; its stderr goes to `logPath`. Returns the first
    // line of its stdout (the tty path), or "" when none came.
    std::string Start(const std::vector<std::string>& args, const std::string& logPath) {
        const std::string program = std::string(VQ_STAGE_DIR) + "/bin/vqscribon-sim";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        out_ = pipeFds[0];
        if (rc != 0) {
            pid_ = -1;
            return "";
        }
        return ReadLine();
    }

    // Asks it to stop and returns its exit status (-1 if it did not exit normally).
    int Stop(int signal = SIGTERM) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        return Wait();
    }

    pid_t Pid() const { return pid_; }

    // The processor time it has used so far, user and system.
    std::chrono::microseconds CpuTime() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fields after the name in parentheses: utime and stime are the 12th and 13th.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long long ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12) ticks += std::stoll(field);
        }
        return std::chrono::microseconds(ticks * 1'000'000 / sysconf(_SC_CLK_TCK));
    }

    // Waits for it to end by itself.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string ReadLine() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{out_, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            char c = 0;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return "";
    }

    pid_t pid_ = -1;
    int out_ = -1;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's end of the line, set up as the program sets its port.
class PtyEnd {
public:
    explicit PtyEnd(const std::string& path) { fd_ = open(path.c_str(), O_RDWR | O_NOCTTY); }
    ~PtyEnd() {
        if (fd_ >= 0) close(fd_);
    }
    PtyEnd(const PtyEnd&) = delete;
    PtyEnd& operator=(const PtyEnd&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    bool SetRaw(speed_t speed) {
        termios t{};
        if (tcgetattr(fd_, &t) != 0) return false;
        cfmakeraw(&t);
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        return tcsetattr(fd_, TCSANOW, &t) == 0;
    }

    // Sends a frame and reads one reply frame; empty when none came within `waitMs`.
    // `stray` counts the bytes before the start byte.
    std::vector<std::uint8_t> Exchange(const std::vector<std::uint8_t>& frame, int waitMs = 5000,
                                       int* stray = nullptr) {
        if (write(fd_, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return {};
        return ReadFrame(waitMs, stray);
    }

    std::vector<std::uint8_t> ReadFrame(int waitMs, int* stray = nullptr) {
        std::vector<std::uint8_t> reply;
        int skipped = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return {};
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
            std::uint8_t b = 0;
            if (read(fd_, &b, 1) != 1) return {};
            if (reply.empty() && b != 0xAA) {
                ++skipped;
                continue;
            }
            reply.push_back(b);
            if (reply.size() >= 2 && reply.size() == reply[1] + 1u) {
                if (stray) *stray = skipped;
                return reply;
            }
        }
    }

private:
    int fd_ = -1;
};

}  // namespace vq::test
