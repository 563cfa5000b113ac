#include "platform/SerialPort.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PseudoTerminal.h"

namespace vq {
namespace {

using test::PseudoTerminal;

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
    void SetUp() override { ASSERT_TRUE(pty.IsOpen()); }
    termios Settings() const {
        termios tio{};
        tcgetattr(pty.Slave(), &tio);
        return tio;
    }
    PseudoTerminal pty;
};

TEST_F(SerialPortTest, OpensRawWithEightDataBitsAndNoParity) {
    termios before = Settings();
    before.c_cflag |= PARENB | PARODD | CS7;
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
    EXPECT_TRUE(second.Open(pty.Path())) << second.ErrorText();
}

TEST_F(SerialPortTest, OpeningDoesNotMakeTheDeviceTheControllingTerminal) {
    // A session leader without a terminal would acquire the first one it opens.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setsid();
        SerialPort port;
        if (!port.Open(pty.Path())) _exit(2);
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
    EXPECT_EQ(port.ReadByte(), -1);
}

TEST_F(SerialPortTest, AReadWithNothingComingTimesOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    EXPECT_EQ(port.ReadByte(), -1);
    EXPECT_TRUE(port.ErrorText().empty());
}

TEST_F(SerialPortTest, ALongerReadReturnsWhatCameBeforeTheIntervalRanOut) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    port.SetTimeouts(Quick());
    ASSERT_TRUE(pty.Send({7, 8, 9}));
    std::uint8_t buffer[10] = {};
    EXPECT_EQ(port.Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(buffer[2], 9);
}

TEST_F(SerialPortTest, ADeviceThatGoesAwayFailsTheRead) {
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    SerialPort::Timeouts none;
    port.SetTimeouts(none);  // no time-out: only the failure can end the read
    pty.CloseMaster();
    EXPECT_EQ(port.ReadByte(), -1);
    EXPECT_FALSE(port.ErrorText().empty());
}

TEST_F(SerialPortTest, AMissingDeviceKeepsTheSystemsReason) {
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/no-such-tty"));
    EXPECT_EQ(port.ErrorText(), "/dev/no-such-tty: No such file or directory");
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPortNames, NamedPortsMapToDevicesAndPathsStayAsTheyAre) {
    SerialPort::SetPortMapping({});
    EXPECT_EQ(SerialPort::DeviceForPort("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::DeviceForPort("COM4"), "/dev/ttyS3");
    EXPECT_EQ(SerialPort::DeviceForPort("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(SerialPort::DeviceForPort("ttyUSB0"), "/dev/ttyUSB0");

    SerialPort::SetPortMapping({{"COM2", "/dev/ttyUSB1"}, {"Line A", "/dev/serial/by-id/usb-A"}});
    EXPECT_EQ(SerialPort::DeviceForPort("COM2"), "/dev/ttyUSB1");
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
