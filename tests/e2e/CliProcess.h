// The staged vqscribon-cli run as a separate process with its own settings files: its
// exit code, what it wrote on stdout and on stderr. Optionally its stdin and stderr are a
// pseudo-terminal, as when a person runs it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vq::test {

struct CliResult {
    int code = -1;
    std::string out;
    std::string err;
};

// Looks at the output gathered so far of a running program (to signal it, for one).
using CliWatch = std::function<void(pid_t pid, const CliResult& sofar)>;

// A private folder removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class CliProcess {
public:
    // The settings files and the built-in simulator's memory live in folder.
    explicit CliProcess(const std::filesystem::path& folder) {
        env_["VQ_MACHINE_SETTINGS"] = (folder / "machine.ini").string();
        env_["VQ_USER_SETTINGS"] = (folder / "user.ini").string();
        env_["VQ_SIM_STORE"] = (folder / "sim.store").string();
    }

    void SetEnv(const std::string& name, const std::string& value) { env_[name] = value; }

    static std::string Program() { return std::string(VQ_STAGE_DIR) + "/bin/vqscribon-cli"; }

    // Runs it with stdin empty (not a terminal) and both outputs on pipes.
    CliResult Run(const std::vector<std::string>& args, const std::string& cwd = std::string()) const {
        return Spawn(args, cwd, false, std::string(), nullptr);
    }

    // Runs it with stdin and stderr on a pseudo-terminal; input is typed into it.
    CliResult RunOnTerminal(const std::vector<std::string>& args, const std::string& input = std::string(),
                            const std::string& cwd = std::string()) const {
        return Spawn(args, cwd, true, input, nullptr);
    }

    // On a terminal, with watch called whenever more output has arrived.
    CliResult RunOnTerminalWatching(const std::vector<std::string>& args, const CliWatch& watch) const {
        return Spawn(args, std::string(), true, std::string(), watch);
    }

private:
    std::vector<std::string> Environment() const {
        std::map<std::string, std::string> merged;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            const auto equals = entry.find('=');
            if (equals != std::string::npos) merged[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
        for (const auto& [name, value] : env_) merged[name] = value;
        std::vector<std::string> list;
        for (const auto& [name, value] : merged) list.push_back(name + "=" + value);
        return list;
    }

    CliResult Spawn(const std::vector<std::string>& args, const std::string& cwd, bool terminal,
                    const std::string& input, const CliWatch& watch) const {
        CliResult result;
        const std::string program = Program();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> environment = Environment();
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        int outPipe[2];
        int errPipe[2];
        int inPipe[2];
        if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) return result;
        int master = -1;
        std::string slaveName;
        if (terminal) {
            master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
            slaveName = ptsname(master);
            // Wide enough for the whole progress line.
            const winsize size{40, 132, 0, 0};
            ioctl(master, TIOCSWINSZ, &size);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        if (terminal) {
            posix_spawn_file_actions_addopen(&actions, 0, slaveName.c_str(), O_RDWR | O_NOCTTY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, slaveName.c_str(), O_RDWR | O_NOCTTY, 0);
        } else {
            posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
            posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        }
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        if (master >= 0) posix_spawn_file_actions_addclose(&actions, master);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(outPipe[1]);
        close(errPipe[1]);
        close(inPipe[0]);
        close(inPipe[1]);  // stdin: at its end at once
        if (rc != 0) {
            close(outPipe[0]);
            close(errPipe[0]);
            if (master >= 0) close(master);
            return result;
        }
        if (terminal) {
            // The terminal answers what the program asks, in the order it asks.
            if (!input.empty() && write(master, input.data(), input.size()) < 0) {
            }
            close(errPipe[0]);
            errPipe[0] = master;
        }
        Collect(outPipe[0], errPipe[0], pid, terminal, watch, result);
        return result;
    }

    static void Collect(int outFd, int errFd, pid_t pid, bool terminal, const CliWatch& watch,
                        CliResult& result) {
        std::vector<pollfd> fds{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        bool exited = false;
        int status = 0;
        while (fds[0].fd >= 0 || fds[1].fd >= 0) {
            if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
            const int ready = poll(fds.data(), fds.size(), 100);
            if (ready <= 0) {
                // A terminal stays open after the program ends; nothing more will come.
                if (exited && terminal && fds[0].fd < 0) break;
                continue;
            }
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0) continue;
                char buffer[4096];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
                    if (watch && !exited) watch(pid, result);
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                }
            }
        }
        for (const pollfd& fd : fds) {
            if (fd.fd >= 0) close(fd.fd);
        }
        if (!exited) waitpid(pid, &status, 0);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::map<std::string, std::string> env_;
};

}  // namespace vq::test
