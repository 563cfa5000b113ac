// A pseudo-terminal pair: the program opens the device side by its path, the test plays
// the device on the controlling side.
#pragma once

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace vq::test {

// The name the system shows for this process (/proc/self/comm).
inline std::string OwnProcessName() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) path_ = name;
    }
    ~PseudoTerminal() {
        CloseMaster();
        if (slave_ >= 0) close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // The device side as openpty gave it (for looking at its settings).
    int Slave() const { return slave_; }
    int Master() const { return master_; }

    bool Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Up to n bytes; gives up when nothing comes for a long while, so that a broken
    // link fails the test instead of hanging it.
    std::vector<std::uint8_t> Receive(std::size_t n) {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < n) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) break;
            std::uint8_t buffer[256];
            const ssize_t got = read(master_, buffer, std::min(sizeof buffer, n - bytes.size()));
            if (got <= 0) break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    void CloseMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace vq::test
