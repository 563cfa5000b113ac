// The write path to the device over a pseudo-terminal: a reader slower than the writer
// (short writes and EAGAIN), signals while the write waits (EINTR), a device that stops
// reading, and one that goes away in the middle of a write (EIO). Every write either
// delivers all its bytes exactly once, in order, or reports why it could not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "PseudoTerminal.h"
#include "link/TVQErrorResp.h"
#include "link/TVQStatusIdCmd.h"
#include "link/TVQXComm.h"
#include "platform/SerialPort.h"

namespace vq::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// How many bytes the device side of a fresh pseudo-terminal takes before a write would
// block: a block several times larger must cross a full buffer.
std::size_t BufferCapacity() {
    PseudoTerminal pty;
    termios tio{};
    tcgetattr(pty.Slave(), &tio);
    cfmakeraw(&tio);
    tcsetattr(pty.Slave(), TCSANOW, &tio);
    fcntl(pty.Slave(), F_SETFL, fcntl(pty.Slave(), F_GETFL) | O_NONBLOCK);
    const Bytes chunk(1024, 0x5A);
    std::size_t total = 0;
    for (;;) {
        const ssize_t put = write(pty.Slave(), chunk.data(), chunk.size());
        if (put <= 0) break;
        total += static_cast<std::size_t>(put);
    }
    return total;
}

// Reads everything the program writes, in small pieces, until `expected` bytes came or
// the writer side closed.
class SlowDevice {
public:
    SlowDevice(int master, std::size_t expected) : master_(master), expected_(expected) {}

    void ReadAll() {
        while (received_.size() < expected_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) return;
            std::uint8_t piece[61];
            const ssize_t got = read(master_, piece, sizeof piece);
            if (got <= 0) return;
            received_.insert(received_.end(), piece, piece + got);
            // A pause now and then keeps the writer waiting on a full buffer.
            if (++reads_ % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const Bytes& Received() const { return received_; }

private:
    int master_;
    std::size_t expected_;
    Bytes received_;
    int reads_ = 0;
};

SerialPort::Timeouts NoWriteLimit() { return SerialPort::Timeouts{}; }

class SerialWritePath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.IsOpen());
        ASSERT_TRUE(port.Open(pty.Path())) << port.ErrorText();
        ASSERT_TRUE(port.SetLine(9600));
        port.SetTimeouts(NoWriteLimit());
        block = Pattern(4 * BufferCapacity());
    }

    PseudoTerminal pty;
    SerialPort port;
    Bytes block;
};

TEST_F(SerialWritePath, ASlowReaderGetsEveryByteOnceAndInOrder) {
    SlowDevice device(pty.Master(), block.size());
    std::thread reader([&] { device.ReadAll(); });
    const bool written = port.Write(block.data(), block.size());
    reader.join();
    EXPECT_TRUE(written) << port.ErrorText();
    EXPECT_EQ(device.Received(), block);
}

std::atomic<int> interruptions{0};
void CountInterruption(int) { ++interruptions; }

TEST_F(SerialWritePath, SignalsWhileTheWriteWaitsDoNotLoseOrRepeatBytes) {
    struct sigaction action {};
    action.sa_handler = CountInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the waits return EINTR
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    interruptions = 0;

    std::atomic<bool> done{false};
    bool written = false;
    std::thread writer([&] {
        written = port.Write(block.data(), block.size());
        done = true;
    });
    // Nothing reads yet, so the write cannot finish: every signal lands inside it.
    for (int i = 0; i < 200 && !done; ++i) {
        pthread_kill(writer.native_handle(), SIGUSR1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const int sent = interruptions.load();
    SlowDevice device(pty.Master(), block.size());
    device.ReadAll();
    writer.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_GT(sent, 0);
    EXPECT_TRUE(written) << port.ErrorText();
    EXPECT_EQ(device.Received(), block);
}

TEST_F(SerialWritePath, ADeviceThatStopsReadingEndsTheWriteWithTheTimeOut) {
    SerialPort::Timeouts timeouts;
    timeouts.writeTotalConstant = 50;
    port.SetTimeouts(timeouts);
    EXPECT_FALSE(port.Write(block.data(), block.size()));
    EXPECT_EQ(port.ErrorText(), pty.Path() + ": write: " + std::strerror(ETIMEDOUT));
}

TEST_F(SerialWritePath, ADeviceThatGoesAwayMidWriteGivesTheInputOutputError) {
    bool written = true;
    std::thread writer([&] { written = port.Write(block.data(), block.size()); });
    // Take part of the block, so the device goes away in the middle of it.
    SlowDevice device(pty.Master(), block.size() / 8);
    device.ReadAll();
    pty.CloseMaster();
    writer.join();
    EXPECT_FALSE(written);
    EXPECT_NE(port.ErrorText().find(std::strerror(EIO)), std::string::npos) << port.ErrorText();
}

TEST(SerialWritePathLink, AnInputOutputErrorClosesTheLinkAndTheExchangeFailsWithTheTimeOutText) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(9600);
    TVQXComm link(pty.Path());
    ASSERT_TRUE(link.IsOpen()) << link.ErrorText();
    pty.CloseMaster();

    TVQStatusIdCmd status;
    const auto response = link.Transact(status);
    const auto* error = dynamic_cast<const TVQErrorResp*>(response.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Number(), TVQErrorResp::kTimeout);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.ErrorText(), TVQXComm::kWriteErrorText);
    EXPECT_NE(link.SystemErrorText().find(std::strerror(EIO)), std::string::npos) << link.SystemErrorText();
}

}  // namespace
}  // namespace vq::test
