// The link over a real pseudo-terminal: the test plays the panel on the other side.
#include <gtest/gtest.h>
#include <termios.h>

#include <thread>
#include <vector>

#include "LinkTestFrames.h"
#include "PseudoTerminal.h"
#include "TVQStatusIdCmd.h"
#include "TVQStatusIdResp.h"
#include "TVQXComm.h"
#include "platform/SerialPort.h"

namespace vq {
namespace {

const std::vector<std::uint8_t> kStatusRequest = {0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65};

// A VQ-M2 with firmware B.3, 32 KB and no PLC driver.
std::vector<std::uint8_t> StatusReply() { return test::Reply(18, {'3', 1, 0, 0, 'B', 3, 32, 0, 0, '0', 0}); }

class TVQXCommPtyTest : public ::testing::TestWithParam<std::uint32_t> {
protected:
    void TearDown() override { TVQXComm::SetCommBaudRate(9600); }
    test::PseudoTerminal pty;
};

TEST_P(TVQXCommPtyTest, AStatusRequestIsAnsweredOverThePseudoTerminal) {
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(GetParam());
    TVQXComm link(pty.Path());
    ASSERT_TRUE(link.IsOpen()) << link.SystemErrorText();

    termios tio{};
    tcgetattr(pty.Slave(), &tio);
    EXPECT_EQ(cfgetospeed(&tio),
              GetParam() == 9600 ? static_cast<speed_t>(B9600) : static_cast<speed_t>(B38400));

    std::vector<std::uint8_t> request;
    std::thread panel([&] {
        request = pty.Receive(kStatusRequest.size());
        // Line noise first, then the answer in two pieces.
        const auto reply = StatusReply();
        pty.Send({0x00, 0x55});
        pty.Send({reply.begin(), reply.begin() + 9});
        pty.Send({reply.begin() + 9, reply.end()});
    });
    TVQStatusIdCmd command;
    const auto response = link.Transact(command);
    panel.join();

    EXPECT_EQ(request, kStatusRequest);
    const auto* status = dynamic_cast<const TVQStatusIdResp*>(response.get());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->ModelCode(), 4);
    EXPECT_EQ(status->RevisionText(), "B.3");
}

TEST_P(TVQXCommPtyTest, ASecondLinkToTheSameDeviceCannotOpen) {
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(GetParam());
    TVQXComm first(pty.Path());
    ASSERT_TRUE(first.IsOpen());
    TVQXComm second(pty.Path());
    EXPECT_FALSE(second.IsOpen());
    // The test's own process holds it.
    EXPECT_EQ(second.ErrorText(), "Error C003: Error opening port\nThe device " + pty.Path() +
                                      " is busy: in use by process " + std::to_string(getpid()) + " (" +
                                      test::OwnProcessName() + ").");
    EXPECT_EQ(second.SystemErrorText(), pty.Path() + ": Device or resource busy");
}

INSTANTIATE_TEST_SUITE_P(BothLinkSpeeds, TVQXCommPtyTest, ::testing::Values(9600u, 38400u));

// The speed the line of a pseudo-terminal is set to.
std::uint32_t LineSpeed(const test::PseudoTerminal& pty) {
    termios tio{};
    tcgetattr(pty.Slave(), &tio);
    const speed_t speed = cfgetospeed(&tio);
    return speed == B9600 ? 9600u : speed == B38400 ? 38400u : speed == B19200 ? 19200u : 0u;
}

// Links on several ports at once each keep the speed they were given, whatever another
// link or the application-wide setting does meanwhile; a link without one follows the
// application-wide speed as before.
TEST(TVQXCommOwnSpeed, LinksOnTwoPortsKeepTheirOwnSpeeds) {
    test::PseudoTerminal panelLine;
    test::PseudoTerminal muxLine;
    test::PseudoTerminal plainLine;
    ASSERT_TRUE(panelLine.IsOpen() && muxLine.IsOpen() && plainLine.IsOpen());
    TVQXComm::SetCommBaudRate(9600);
    TVQXComm panel(panelLine.Path());
    TVQXComm mux(muxLine.Path());
    TVQXComm plain(plainLine.Path());
    ASSERT_TRUE(panel.IsOpen() && mux.IsOpen() && plain.IsOpen());
    panel.SetOwnBaudRate(9600);
    mux.SetOwnBaudRate(38400);
    ASSERT_TRUE(panel.Configure() && mux.Configure());

    TVQXComm::SetCommBaudRate(19200);
    ASSERT_TRUE(panel.Configure() && mux.Configure() && plain.Configure());
    EXPECT_EQ(LineSpeed(panelLine), 9600u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);
    EXPECT_EQ(LineSpeed(plainLine), 19200u);

    // An operation turning to the multiplexer's speed turns only its own link.
    ASSERT_TRUE(panel.ChangeBaudRate(38400));
    EXPECT_EQ(LineSpeed(panelLine), 38400u);
    EXPECT_EQ(panel.BaudRate(), 38400u);
    EXPECT_EQ(TVQXComm::CommBaudRate(), 19200u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);

    // Without a speed of its own the turn is the application's, as the project view's is.
    ASSERT_TRUE(plain.ChangeBaudRate(9600));
    EXPECT_EQ(TVQXComm::CommBaudRate(), 9600u);
    EXPECT_EQ(LineSpeed(plainLine), 9600u);
    EXPECT_EQ(LineSpeed(muxLine), 38400u);

    mux.SetOwnBaudRate(0);
    ASSERT_TRUE(mux.Configure());
    EXPECT_EQ(LineSpeed(muxLine), 9600u);
    TVQXComm::SetCommBaudRate(9600);
}

TEST(TVQXCommPortNames, ANamedPortOpensTheDeviceItIsMappedTo) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    SerialPort::SetPortMapping({{"COM3", pty.Path()}});
    TVQXComm link("COM3");
    SerialPort::SetPortMapping({});
    EXPECT_TRUE(link.IsOpen()) << link.SystemErrorText();
}

TEST(TVQXCommPortNames, AnUnsupportedLinkSpeedGivesC004) {
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    TVQXComm::SetCommBaudRate(12345);
    TVQXComm link(pty.Path());
    TVQXComm::SetCommBaudRate(9600);
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(link.ErrorText(), "Error C004: Error in setting communication attributes");
}

}  // namespace
}  // namespace vq
