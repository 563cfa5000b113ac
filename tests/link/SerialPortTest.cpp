/*
 * Exercises the serial port against a pseudo-terminal, with the test playing the device on the
 * controlling side. One group of tests inspects the line settings through the fixture's own
 * descriptor, another sends bytes across and checks contents, time-outs and failures, and the last
 * checks port names and device listing on made-up folders. Reads of a whole frame are tested with
 * a second thread that delivers bytes at chosen moments, so those tests depend on real time and
 * leave wide gaps between a pause and the limit it is compared with.
 */
#include "platform/SerialPort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PseudoTerminal.h"

namespace vq {
namespace {

using test::PseudoTerminal;

// A read may take 0 × n + 50 = 50 ms in total however many bytes are asked for, which keeps the
// tests that run into a time-out short.
SerialPort::Timeouts Quick() {
    SerialPort::Timeouts t;
    t.readInterval = 20;
    t.readTotalMultiplier = 0;
    t.readTotalConstant = 50;
    t.writeTotalMultiplier = 10;
    t.writeTotalConstant = 100;
    return t;
}

class SerialPortTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so the tests can rely on having a terminal.
    void SetUp() override { ASSERT_TRUE(pty.IsOpen()); }
    // Both descriptors of the device side share one set of terminal settings, so what the port
    // changes on its own descriptor shows up here.
    termios Settings() const {
        termios tio{};
        tcgetattr(pty.Slave(), &tio);
        return tio;
    }
    // Its device-side descriptor stays open for the whole test, so closing a port does not hang up
    // the terminal and it can be opened again.
    PseudoTerminal pty;
};

TEST_F(SerialPortTest, OpensRawWithEightDataBitsAndNoParity) {
    termios before = Settings();
    before.c_cflag |= PARENB | PARODD | CS7;
    // Flow control and CR translation are on beforehand, so the zero masks below show that they
    // were cleared and not merely never set.
    before.c_iflag |= INPCK | IXON | ICRNL;
    tcsetattr(pty.Slave(), TCSANOW, &before);

    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path())) << port.ErrorText();
    ASSERT_TRUE(port.SetLine(9600));
    const termios tio = Settings();
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | PARODD), 0u);
    EXPECT_EQ(tio.c_iflag & (INPCK | IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
}

TEST_F(SerialPortTest, StopBitsAndHardwareFlowControlStayAsThePortHadThem) {
    termios before = Settings();
    // Set before the port opens: an implementation that wrote fresh settings instead of editing
    // the existing ones would lose both flags.
    before.c_cflag |= CSTOPB | CRTSCTS;
    tcsetattr(pty.Slave(), TCSANOW, &before);

    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.SetLine(38400));
    const termios tio = Settings();
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_NE(tio.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(port.Baud(), 38400u);
}

TEST_F(SerialPortTest, EveryRateTheProgramAndTheDriversUseIsAccepted) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    for (std::uint32_t baud : {1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u}) {
        SCOPED_TRACE(baud);
        EXPECT_TRUE(port.SetLine(baud));
        EXPECT_EQ(port.Baud(), baud);
    }
    // termios has no speed constant for this rate, so it is refused, and the error text names the
    // number.
    EXPECT_FALSE(port.SetLine(12345));
    EXPECT_NE(port.ErrorText().find("baud rate 12345"), std::string::npos);
}

TEST_F(SerialPortTest, ASecondOpenOfTheSameDeviceIsRefusedUntilTheFirstCloses) {
    SerialPort first;
    ASSERT_TRUE(first.Open(pty.Path()));
    SerialPort second;
    EXPECT_FALSE(second.Open(pty.Path()));
    EXPECT_EQ(second.ErrorText(), pty.Path() + ": Device or resource busy");
    first.Close();
    // The object whose open failed is used again, so a refused open must leave it in a state from
    // which it can still open.
    EXPECT_TRUE(second.Open(pty.Path())) << second.ErrorText();
}

TEST_F(SerialPortTest, OpeningDoesNotMakeTheDeviceTheControllingTerminal) {
    // A session leader without a terminal would acquire the first one it opens.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The forked child leads no process group, so setsid succeeds and gives it a new session
        // without a controlling terminal.
        setsid();
        SerialPort port;
        // _exit ends the child without running the test framework's exit handlers or destructors
        // copied from the parent. Status 2 means the open failed, 1 that the terminal was
        // acquired, 0 that it was not.
        if (!port.Open(pty.Path())) _exit(2);
        // tcgetsid gives the caller's session only when the terminal is its controlling one;
        // otherwise it fails with -1, which matches no session.
        _exit(tcgetsid(port.Handle()) == getsid(0) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SerialPortTest, BytesTravelBothWaysUnchanged) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    // Bytes a line discipline would touch: CR, LF, XON, XOFF, ^C, DEL, 0xFF.
    const std::vector<std::uint8_t> frame = {0xAA, 0x0D, 0x0A, 0x11, 0x13, 0x03, 0x7F, 0xFF, 0x00, 0x04};
    ASSERT_TRUE(port.Write(frame.data(), frame.size()));
    EXPECT_EQ(pty.Receive(frame.size()), frame);

    ASSERT_TRUE(pty.Send(frame));
    std::vector<std::uint8_t> got;
    for (std::size_t i = 0; i < frame.size(); ++i) got.push_back(static_cast<std::uint8_t>(port.ReadByte()));
    EXPECT_EQ(got, frame);
}

TEST_F(SerialPortTest, BytesAlreadyWaitingAreTakenInOneRead) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    ASSERT_TRUE(pty.Send({1, 2, 3, 4, 5}));
    ASSERT_EQ(pty.Receive(0).size(), 0u);
    ASSERT_EQ(port.ReadByte(), 1);
    // The kernel's queue is emptied; the rest came with the first read and is still ours.
    tcflush(pty.Slave(), TCIFLUSH);
    EXPECT_EQ(port.ReadByte(), 2);
    EXPECT_EQ(port.ReadByte(), 3);
    EXPECT_EQ(port.ReadByte(), 4);
    EXPECT_EQ(port.ReadByte(), 5);
    // Both the port's own buffer and the kernel's queue are empty now, so this read runs into the
    // time-out.
    EXPECT_EQ(port.ReadByte(), -1);
}

TEST_F(SerialPortTest, AReadWithNothingComingTimesOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    EXPECT_EQ(port.ReadByte(), -1);
    // A time-out and a failure both return -1; the error text tells them apart and stays empty for
    // a time-out.
    EXPECT_TRUE(port.ErrorText().empty());
}

TEST_F(SerialPortTest, ALongerReadReturnsWhatCameBeforeTheIntervalRanOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    ASSERT_TRUE(pty.Send({7, 8, 9}));
    std::uint8_t buffer[10] = {};
    // Ten bytes are asked for and three are there: the call gives the count that came, not an
    // error.
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(buffer[2], 9);
}

TEST_F(SerialPortTest, ADeviceThatGoesAwayFailsTheRead) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    SerialPort::Timeouts none;
    port.SetTimeouts(none);  // no time-out: only the failure can end the read
    // Closing the controlling side hangs up the device side, which has to wake a read that would
    // otherwise wait for ever.
    pty.CloseMaster();
    EXPECT_EQ(port.ReadByte(), -1);
    EXPECT_FALSE(port.ErrorText().empty());
}

// ---- the rest of a frame in one call

// The link's time-outs with a per-byte limit of 300 ms (10 per byte and 290): each byte may
// come that long after the one before.
SerialPort::Timeouts PerByte300() {
    SerialPort::Timeouts t;
    t.readInterval = 20;
    // For one byte this gives 10 × 1 + 290 = 300 ms. Eight bytes in a single total would get 8 ×
    // 10 + 290 = 370 ms, whereas ReadBytes is expected to grant 300 ms anew after each byte.
    t.readTotalMultiplier = 10;
    t.readTotalConstant = 290;
    t.writeTotalMultiplier = 10;
    t.writeTotalConstant = 100;
    return t;
}
// Must equal the one-byte limit of PerByte300, since FrameRest measures elapsed time against it.
constexpr auto kPerByte = std::chrono::milliseconds(300);

// Bytes the device sends, each piece after a pause of its own.
struct Piece {
    // Counted from the sending of the previous piece, not from the start of the delivery.
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

// The device's side on a thread of its own, from construction on.
class Delivery {
public:
    // The terminal is captured by reference and must outlive this object; the pieces are moved
    // into the thread and need no owner outside.
    Delivery(test::PseudoTerminal& pty, std::vector<Piece> pieces)
        : thread_([&pty, pieces = std::move(pieces)] {
              for (const Piece& piece : pieces) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(piece.afterMs));
                  pty.Send(piece.bytes);
              }
          }) {}
    // Waits until the last piece is sent, so after the enclosing scope the bytes are on their way
    // even if the reader gave up early.
    ~Delivery() { thread_.join(); }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    std::thread thread_;
};

struct RestCase {
    const char* name;
    std::vector<Piece> pieces;
    std::size_t asked;
    std::vector<std::uint8_t> read;  // what ReadBytes gives
    bool waitsOutATimeOut;           // it ends only after a byte did not come in time
};

// Both ends are included, so Counting(4, 60) gives 57 bytes. The counter is an int because an
// 8-bit one would wrap and never pass an upper end of 255.
std::vector<std::uint8_t> Counting(std::uint8_t from, std::uint8_t to) {
    std::vector<std::uint8_t> bytes;
    for (int b = from; b <= to; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
    return bytes;
}

class FrameRest : public SerialPortTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(FrameRest, ReadsWhatOneByteReadsWouldHaveRead) {
    const RestCase& c = GetParam();
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.SetLine(38400));
    port.SetTimeouts(PerByte300());
    // The spare room keeps a read that goes past the requested count inside the buffer, where it
    // shows up as a wrong result.
    std::vector<std::uint8_t> got(c.asked + 8);
    const auto start = std::chrono::steady_clock::now();
    long n = 0;
    {
        const Delivery device(pty, c.pieces);
        n = port.ReadBytes(got.data(), c.asked);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_GE(n, 0) << port.ErrorText();
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, c.read);
    if (c.waitsOutATimeOut) {
        // Only a lower bound is checked, as a busy machine can make any wait longer. In
        // cut_short_after_pieces the last byte comes at about 80 ms, so the read ends at about 380
        // ms.
        EXPECT_GE(elapsed, kPerByte);
    }
    // What came after the frame is the next read's.
    std::vector<std::uint8_t> sent;
    for (const Piece& piece : c.pieces) sent.insert(sent.end(), piece.bytes.begin(), piece.bytes.end());
    // In with_more_after_it, 11 bytes are sent and 8 read, so bytes 9 to 11 must follow here. In
    // the cut-short cases everything sent was already read and the loop does nothing.
    for (std::size_t i = got.size(); i < sent.size(); ++i) EXPECT_EQ(port.ReadByte(), sent[i]) << i;
}

// The function at the end turns each case's name into part of the test name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Deliveries, FrameRest,
    ::testing::Values(
        RestCase{"at_once", {{0, Counting(1, 8)}}, 8, Counting(1, 8), false},
        RestCase{"in_three_pieces", {{0, {1, 2, 3}}, {30, {4, 5}}, {30, {6, 7, 8}}}, 8, Counting(1, 8), false},
        RestCase{"byte_by_byte",
                 {{0, {1}}, {5, {2}}, {5, {3}}, {5, {4}}, {5, {5}}, {5, {6}}, {5, {7}}, {5, {8}}},
                 8,
                 Counting(1, 8),
                 false},
        // Slower in all than one byte's time-out, but each byte in time after the one before.
        RestCase{"slowly_but_each_in_time",
                 {{0, {1}}, {120, {2}}, {120, {3}}, {120, {4}}, {120, {5}}, {120, {6}}},
                 6,
                 Counting(1, 6),
                 false},
        RestCase{"with_more_after_it", {{0, Counting(1, 11)}}, 8, Counting(1, 8), false},
        RestCase{"cut_short", {{0, {1, 2, 3, 4}}}, 8, Counting(1, 4), true},
        RestCase{"cut_short_after_pieces", {{0, {1, 2}}, {40, {3}}, {40, {4}}}, 8, Counting(1, 4), true}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

// A byte that comes while the port still waits for the whole rest, which then does not
// come at the line's speed: the next byte's time-out counts from that byte, not from the
// start of the wait. At 9600 baud the wait for 60 bytes lasts about 80 ms; byte 3 comes at
// 50 ms, the rest 270 ms after it: in time after byte 3, late after the read began.
TEST_F(SerialPortTest, AByteThatCameDuringTheWholeWaitStartsTheNextBytesTimeOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.SetLine(9600));
    port.SetTimeouts(PerByte300());
    std::vector<std::uint8_t> got(60);
    long n = 0;
    {
        // Byte 4 arrives 50 + 270 = 320 ms after bytes 1 and 2. A 300 ms limit counted from them
        // would end the read with three bytes; counted from byte 3 it leaves 30 ms to spare.
        const Delivery device(pty, {{0, {1, 2}}, {50, {3}}, {270, Counting(4, 60)}});
        n = port.ReadBytes(got.data(), got.size());
    }
    ASSERT_GE(n, 0) << port.ErrorText();
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, Counting(1, 60));
}

TEST_F(SerialPortTest, AByteLaterThanItsTimeOutEndsTheRestWithWhatCameBeforeIt) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.SetLine(38400));
    port.SetTimeouts(PerByte300());
    std::uint8_t got[5] = {};
    long n = 0;
    {
        // The 900 ms pause is three times the limit, so the read gives up about 300 ms after byte
        // 3. Leaving the scope then waits for the late bytes to be sent.
        const Delivery device(pty, {{0, {1, 2, 3}}, {900, {4, 5}}});
        n = port.ReadBytes(got, sizeof got);
        EXPECT_EQ(n, 3);
        // The late bytes are no part of it; they wait for whoever reads next.
    }
    EXPECT_EQ(port.ReadByte(), 4);
    EXPECT_EQ(port.ReadByte(), 5);
}

TEST_F(SerialPortTest, AfterAWholeFrameASingleByteEndsTheNextWait) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    ASSERT_TRUE(port.SetLine(38400));
    SerialPort::Timeouts slow = PerByte300();
    // One byte may now take 10 + 5000 = 5010 ms, so finishing below the 5000 ms checked at the end
    // proves that the bytes themselves ended the waits.
    slow.readTotalConstant = 5000;
    port.SetTimeouts(slow);
    std::uint8_t frame[6] = {};
    {
        const Delivery device(pty, {{0, Counting(1, 6)}});
        ASSERT_EQ(port.ReadBytes(frame, sizeof frame), 6);
    }
    // One byte comes while the port waits: a wait still set up for six would miss it and
    // time out.
    const auto start = std::chrono::steady_clock::now();
    {
        const Delivery device(pty, {{30, {7}}, {30, {8}}});
        EXPECT_EQ(port.ReadByte(), 7);
        std::uint8_t block[4] = {};
        // The block read is tried as well as ReadByte, because it too must not inherit the wait
        // for six bytes.
        EXPECT_EQ(port.Read(block, 1), 1);
        EXPECT_EQ(block[0], 8);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5000));
}

TEST_F(SerialPortTest, ADeviceThatGoesAwayDuringTheRestFailsItWithWhatCame) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    SerialPort::Timeouts none;
    port.SetTimeouts(none);  // no time-out: only the failure can end the read
    ASSERT_TRUE(pty.Send({1, 2}));
    std::uint8_t got[6] = {};
    std::thread gone([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pty.CloseMaster();
    });
    // Bytes that came before the failure are returned first, with the error text already set; only
    // the next call gives -1. The check must not be fatal, because returning before the join would
    // destroy a running thread and terminate the program.
    EXPECT_EQ(port.ReadBytes(got, sizeof got), 2);
    gone.join();
    EXPECT_EQ(got[1], 2);
    EXPECT_FALSE(port.ErrorText().empty());
    EXPECT_EQ(port.ReadBytes(got, sizeof got), -1);
}

TEST_F(SerialPortTest, AMissingDeviceKeepsTheSystemsReason) {
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/no-such-tty"));
    EXPECT_EQ(port.ErrorText(), "/dev/no-such-tty: No such file or directory");
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortNames, NamedPortsMapToDevicesAndPathsStayAsTheyAre) {
    // The mapping is shared by the whole process, so it is emptied before the defaults are checked
    // and again at the end for the tests that follow.
    SerialPort::SetPortMapping({});
    // Without a mapping, COM numbers count from 1 and ttyS numbers from 0, so COM4 is ttyS3. A
    // bare name gets /dev/ in front, and a path is left alone.
    EXPECT_EQ(SerialPort::DeviceForPort("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::DeviceForPort("COM4"), "/dev/ttyS3");
    EXPECT_EQ(SerialPort::DeviceForPort("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(SerialPort::DeviceForPort("ttyUSB0"), "/dev/ttyUSB0");

    SerialPort::SetPortMapping({{"COM2", "/dev/ttyUSB1"}, {"Line A", "/dev/serial/by-id/usb-A"}});
    EXPECT_EQ(SerialPort::DeviceForPort("COM2"), "/dev/ttyUSB1");
    // A mapping without COM1 does not disable the default rule for it.
    EXPECT_EQ(SerialPort::DeviceForPort("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::DeviceForPort("Line A"), "/dev/serial/by-id/usb-A");
    SerialPort::SetPortMapping({});
}

TEST(SerialPortNames, TheListingShowsUsbDevicesAndTheUartsThatExist) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(VQ_TEST_BINARY_DIR) / "fake-devices";
    fs::remove_all(root);
    fs::create_directories(root / "dev/serial/by-id");
    auto touch = [](const fs::path& p, const std::string& text = "") { std::ofstream(p) << text; };
    // ttyS1 is to be dropped for its type 0 below, and tty1 and null because they are no serial
    // devices.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB0", "ttyACM0", "tty1", "null"}) {
        touch(root / "dev" / name);
    }
    touch(root / "dev/serial/by-id/usb-FTDI_A");
    for (const auto& [name, type] :
         {std::pair{"ttyS0", "4"}, {"ttyS1", "0"}, {"ttyS2", "4"}, {"ttyS10", "4"}}) {
        fs::create_directories(root / "sys" / name);
        touch(root / "sys" / name / "type", std::string(type) + "\n");
    }
    const std::string dev = (root / "dev").string();
    // By-id names come first, then the devices with their numbers compared as numbers: plain text
    // order would put ttyS10 before ttyS2.
    const std::vector<std::string> expected = {
        dev + "/serial/by-id/usb-FTDI_A",
        dev + "/ttyACM0",
        dev + "/ttyS0",
        dev + "/ttyS2",
        dev + "/ttyS10",
        dev + "/ttyUSB0",
    };
    EXPECT_EQ(SerialPort::ListDevices(dev, (root / "sys").string()), expected);
}

}  // namespace
}  // namespace vq
