/*
 * Runs the simulator as a process of its own and talks to it over a terminal, the way a real
 * program does. Start gives the path of the terminal, or an empty string when the simulator
 * refuses its options. A PtyEnd opened on that path has to be given raw mode and a speed before
 * frames pass unchanged, then Exchange sends a command and collects the reply. What the simulator
 * made of a command is read from its log, mostly after Stop or Wait has returned its exit status.
 */
#include <gtest/gtest.h>

#include <pty.h>

#include <cstdio>
#include <fstream>

#include "SimProcess.h"
#include "SimTestSupport.h"

namespace vq {
namespace {

using test::Bytes;
using test::Command;
using test::PtyEnd;
using test::ResultOf;
using test::SimProcess;

// How long a check for silence listens: long enough for any reply the simulator gives.
constexpr int kSilenceMs = 300;

// Gives a test its own log and store, named after the test, so that tests do not read each other's
// files.
class TVQSimProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = std::string(VQ_TEST_BINARY_DIR) + "/" + info->name();
        log_ = base_ + ".log";
        // A store left by an earlier run would be loaded as this test's starting state. When there
        // is none, remove fails and the result is ignored.
        std::remove((base_ + ".store").c_str());
    }
    std::string Log() const { return test::ReadFile(log_); }
    std::string base_;
    std::string log_;
};

Bytes StatusPayload(const Bytes& reply) { return test::PayloadOf(reply); }

TEST_F(TVQSimProgramTest, PanelOnAPseudoTerminalAnswersTheProgramAtItsOwnSpeed) {
    SimProcess sim;
    const std::string path = sim.Start({}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    // A search from position 0 backwards can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
    PtyEnd program(path);
    ASSERT_TRUE(program.IsOpen());

    // The wrong speed goes first: the silence shows that the command was dropped, and the same
    // device must still answer once the speed is right.
    ASSERT_TRUE(program.SetRaw(B38400));
    EXPECT_TRUE(program.Exchange(Command(18), kSilenceMs).empty()) << "a panel does not answer at 38400";

    ASSERT_TRUE(program.SetRaw(B9600));
    // The frame is spelled out in bytes, so the wire format is checked without the helper that
    // builds frames. The second byte counts what follows it, 6 of 7 bytes; 0x12 is command 18, and
    // the last two bytes are the checksum.
    const Bytes status = program.Exchange({0xAA, 0x06, 0x10, 0x01, 0x12, 0xB8, 0x65});
    ASSERT_EQ(status.size(), 18u);
    EXPECT_EQ(StatusPayload(status)[0], '3');
    EXPECT_EQ(ResultOf(program.Exchange({0xAA, 0x06, 0x10, 0x01, 0x0B, 0xA0, 0xE6})), 0);

    // The first two bytes of a record are the message number, high byte first: 0 and 1 make
    // message 1, as the log shows below.
    Bytes record(43, 0x20);
    record[0] = 0;
    record[1] = 1;
    record[2] = 'H';
    EXPECT_EQ(ResultOf(program.Exchange(Command(181, record))), 0);
    EXPECT_EQ(program.Exchange(Command(180, {0, 1})).size(), 52u);
    const Bytes message = program.Exchange(Command(180, {1, 0}));
    ASSERT_EQ(message.size(), 52u);
    // Seven bytes stand before the record and two checksum bytes after it, so a reply of 52 leaves
    // exactly the 43 that were written.
    EXPECT_EQ(Bytes(message.begin() + 7, message.end() - 2), record);

    // The log is read only once the process has ended, so every line it wrote is there. A stop by
    // signal has to count as a normal end, with status 0.
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("at 38400 baud ignored (the device listens at 9600)"), std::string::npos) << log;
    EXPECT_NE(log.find("panel: StatusId -> status model 1 B.3"), std::string::npos) << log;
    EXPECT_NE(log.find("panel: ClrMem -> result 0"), std::string::npos) << log;
    EXPECT_NE(log.find("panel: WriteMsg 1 -> result 0"), std::string::npos) << log;
    EXPECT_NE(log.find("panel: ReadMsg slot 1 -> message"), std::string::npos) << log;
}

TEST_F(TVQSimProgramTest, SimulatorLeavesTheLineSettingsAsTheProgramSetThem) {
    SimProcess sim;
    // Stray bytes before the replies must not disturb the test: Exchange sets them apart, so the
    // replies below still count 18 bytes.
    const std::string path = sim.Start({"--noise", "2"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    PtyEnd program(path);
    ASSERT_TRUE(program.SetRaw(B9600));
    // The settings belong to the terminal and not to one descriptor, so a change made from the
    // simulator's side would show up here. They are taken after SetRaw, which changes them itself.
    termios before{};
    ASSERT_EQ(tcgetattr(program.Fd(), &before), 0);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(program.Exchange(Command(18)).size(), 18u);
    termios after{};
    ASSERT_EQ(tcgetattr(program.Fd(), &after), 0);
    EXPECT_EQ(before.c_iflag, after.c_iflag);
    EXPECT_EQ(before.c_oflag, after.c_oflag);
    EXPECT_EQ(before.c_cflag, after.c_cflag);
    EXPECT_EQ(before.c_lflag, after.c_lflag);
    EXPECT_EQ(cfgetospeed(&after), B9600);
    EXPECT_EQ(sim.Stop(SIGINT), 0);
}

TEST_F(TVQSimProgramTest, ProgramThatForgetsRawModeSeesItsFramesMangled) {
    // A fresh terminal turns each line feed the program writes into CR LF.
    SimProcess sim;
    const std::string path = sim.Start({}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    PtyEnd program(path);
    // Only the speeds are changed. Output processing stays on, which is what inserts the extra
    // bytes.
    termios t{};
    ASSERT_EQ(tcgetattr(program.Fd(), &t), 0);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    ASSERT_EQ(tcsetattr(program.Fd(), TCSANOW, &t), 0);
    // Of the 43 bytes 42 are line feeds, and each gains a CR on its way. The frame's length byte
    // still gives the old count, so the bytes taken as the checksum are the wrong ones. The number
    // in the record is 0x000A, hence message 10 below.
    Bytes record(43, 0x0A);
    record[0] = 0;
    // The reply is not looked at, because a terminal in line mode holds input back until a line
    // ends. The log tells the outcome instead.
    program.Exchange(Command(181, record), kSilenceMs);
    EXPECT_EQ(sim.Stop(), 0);
    EXPECT_EQ(Log().find("WriteMsg 10 -> result 0"), std::string::npos) << Log();
    EXPECT_NE(Log().find("WriteMsg with a bad checksum -> result 1"), std::string::npos) << Log();
}

TEST_F(TVQSimProgramTest, MultiplexerSwitchesToItsPanelsAt38400) {
    SimProcess sim;
    // Each pair is PORT=MODEL: a panel of model 4 on port 2 and one of model 1 on port 5, the
    // other ports empty.
    const std::string path = sim.Start({"--mux", "2=4,5=1"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    PtyEnd program(path);
    ASSERT_TRUE(program.SetRaw(B9600));
    EXPECT_TRUE(program.Exchange(Command(18), kSilenceMs).empty()) << "a multiplexer does not answer at 9600";
    ASSERT_TRUE(program.SetRaw(B38400));
    EXPECT_EQ(ResultOf(program.Exchange(Command(193, {0}))), 0);
    // The second byte is the length, so 24 means a reply of 25 bytes, the multiplexer's own
    // status; a panel's has 18. With at() an empty reply throws instead of being read past its
    // end.
    EXPECT_EQ(program.Exchange(Command(18)).at(1), 24);
    EXPECT_EQ(ResultOf(program.Exchange(Command(193, {2}))), 0);
    const Bytes panel = program.Exchange(Command(18));
    ASSERT_EQ(panel.size(), 18u);
    EXPECT_EQ(panel[6], 1) << "the VQ-M2 on port 2";
    // Switching to an empty port succeeds; only the commands sent there afterwards go unanswered.
    EXPECT_EQ(ResultOf(program.Exchange(Command(193, {3}))), 0);
    EXPECT_TRUE(program.Exchange(Command(18), kSilenceMs).empty()) << "nothing on port 3";
    // The multiplexer still takes the switch command while an empty port is selected, otherwise
    // there would be no way back.
    EXPECT_EQ(ResultOf(program.Exchange(Command(193, {0}))), 0);
    EXPECT_EQ(sim.Stop(), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("mux: SwitchPrt 3 (no panel) -> result 0"), std::string::npos) << log;
    EXPECT_NE(log.find("port 3: StatusId -> silent (no panel)"), std::string::npos) << log;
    EXPECT_NE(log.find("port 2: StatusId -> status model 4"), std::string::npos) << log;
}

TEST_F(TVQSimProgramTest, EachLinkOpensTheLineAnewAndFindsTheDeviceAsItLeftIt) {
    SimProcess sim;
    const std::string path = sim.Start({}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    Bytes record(43, 0x41);
    record[0] = 0;
    record[1] = 7;
    {
        // The inner block closes the first link before the second one opens, so the message has to
        // survive in the simulator while no program is connected.
        PtyEnd first(path);
        ASSERT_TRUE(first.SetRaw(B9600));
        ASSERT_EQ(ResultOf(first.Exchange(Command(181, record))), 0);
    }
    PtyEnd second(path);
    ASSERT_TRUE(second.SetRaw(B9600));
    ASSERT_EQ(second.Exchange(Command(180, {0, 1})).size(), 52u);
    EXPECT_EQ(second.Exchange(Command(180, {7, 0})).at(9), 0x41);
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(TVQSimProgramTest, StoreKeepsTheProjectFromOneRunToTheNext) {
    const std::string store = base_ + ".store";
    Bytes record(43, 0x42);
    record[0] = 0;
    record[1] = 3;
    {
        // The first run has to end before the second starts, so the message can only come back
        // through the store file.
        SimProcess sim;
        const std::string path = sim.Start({"--store", store, "--model", "4"}, log_);
        ASSERT_FALSE(path.empty()) << Log();
        PtyEnd program(path);
        ASSERT_TRUE(program.SetRaw(B9600));
        ASSERT_EQ(ResultOf(program.Exchange(Command(181, record))), 0);
        EXPECT_EQ(sim.Stop(), 0);
    }
    {
        SimProcess sim;
        const std::string path = sim.Start({"--store", store, "--model", "4"}, log_);
        ASSERT_FALSE(path.empty()) << Log();
        PtyEnd program(path);
        ASSERT_TRUE(program.SetRaw(B9600));
        program.Exchange(Command(180, {0, 1}));
        // Index 9 is the first byte of text: seven bytes before the record, then two for its
        // number.
        EXPECT_EQ(program.Exchange(Command(180, {3, 0})).at(9), 0x42);
        EXPECT_EQ(sim.Stop(), 0);
    }
    // A store of a VQ-M2 does not fit a VQ-M1: refused, and the file stays as it was.
    const std::string before = test::ReadFile(store);
    SimProcess sim;
    // Without --model the panel is of model 1, which the stored model 4 does not match.
    EXPECT_EQ(sim.Start({"--store", store}, log_), "");
    EXPECT_EQ(sim.Wait(), 1);
    EXPECT_NE(Log().find("this setup a panel of model 1"), std::string::npos) << Log();
    EXPECT_EQ(test::ReadFile(store), before);
}

TEST_F(TVQSimProgramTest, AnEmptyStoreStartsFreshAndOneThatCannotBeKeptIsRefused) {
    const std::string store = base_ + ".store";
    { std::ofstream(store) << ""; }
    {
        SimProcess sim;
        const std::string path = sim.Start({"--store", store}, log_);
        ASSERT_FALSE(path.empty()) << Log();
        PtyEnd program(path);
        ASSERT_TRUE(program.SetRaw(B9600));
        // A command that clears the memory is enough to have the empty file replaced by a proper
        // store, whose header is checked below.
        EXPECT_EQ(ResultOf(program.Exchange(Command(11))), 0);
        EXPECT_EQ(sim.Stop(), 0);
    }
    EXPECT_EQ(test::ReadFile(store).rfind("vqscribon-sim store 1\n", 0), 0u);

    // Serving there would answer every write and keep none of them.
    const std::string nowhere = base_ + ".missing/device.store";
    SimProcess sim;
    EXPECT_EQ(sim.Start({"--store", nowhere}, log_), "");
    // A refused store ends with status 1, whereas a usage error ends with 2.
    EXPECT_EQ(sim.Wait(), 1);
    EXPECT_EQ(Log(),
              "vqscribon-sim: " + nowhere + ": the store cannot be kept there (No such file or directory)\n");
}

TEST_F(TVQSimProgramTest, EachFaultOptionChangesWhatTheLineCarries) {
    // One simulator run with its options and what a status command must then bring back. Where no
    // answer is expected, the fields after answered are not looked at.
    struct Case {
        std::vector<std::string> args;
        const char* what;
        bool answered;
        // Bytes that came before the reply itself; Exchange reports them separately from the
        // frame.
        int stray;
        bool checksumGood;
        std::uint8_t family;
        std::uint8_t revision;
    } cases[] = {
        {{}, "no fault", true, 0, true, '3', 'B'},
        {{"--noise", "9"}, "stray bytes", true, 9, true, '3', 'B'},
        {{"--corrupt-every", "1"}, "corrupt checksum", true, 0, false, '3', 'B'},
        {{"--drop-every", "1"}, "dropped reply", false, 0, true, '3', 'B'},
        {{"--delay-ms", "50"}, "delay", true, 0, true, '3', 'B'},
        {{"--wire-speed"}, "wire speed", true, 0, true, '3', 'B'},
        {{"--wrong-model"}, "wrong model", true, 0, true, '9', 'B'},
        {{"--revision", "A.1"}, "old firmware", true, 0, true, '3', 'A'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimProcess sim;
        const std::string path = sim.Start(c.args, log_);
        ASSERT_FALSE(path.empty()) << Log();
        PtyEnd program(path);
        ASSERT_TRUE(program.SetRaw(B9600));
        int stray = -1;
        // Silence can only be shown by waiting it out, so the dropped reply gets the short wait
        // and the others a generous one.
        const Bytes reply = program.Exchange(Command(18), c.answered ? 5000 : kSilenceMs, &stray);
        EXPECT_EQ(!reply.empty(), c.answered);
        if (reply.empty()) {
            EXPECT_EQ(sim.Stop(), 0);
            continue;
        }
        ASSERT_EQ(reply.size(), 18u);
        EXPECT_EQ(stray, c.stray);
        // The checksum leaves out the first byte and its own two: of 18 bytes it covers 15, at
        // index 1 to 15. It is sent low byte first, at 16 and 17.
        const std::uint16_t crc = TVQSimFrame::Crc16(reply.data() + 1, reply.size() - 3);
        EXPECT_EQ(crc == (reply[16] | reply[17] << 8), c.checksumGood);
        EXPECT_EQ(reply[5], c.family);
        EXPECT_EQ(reply[9], c.revision);
        EXPECT_EQ(sim.Stop(), 0);
    }
}

// At wire speed each reply byte is sent when it would have crossed the line: between the
// bytes the simulator sleeps to their deadlines instead of spinning, so it leaves the
// processor to the program, and no reply comes early.
TEST_F(TVQSimProgramTest, AtWireSpeedTheSimulatorSleepsBetweenReplyBytes) {
    SimProcess sim;
    const std::string path = sim.Start({"--wire-speed", "--mux", "1=1", "--quiet"}, log_);
    ASSERT_FALSE(path.empty()) << Log();
    PtyEnd program(path);
    ASSERT_TRUE(program.SetRaw(B38400));
    const Bytes status = Command(18);
    // This exchange lies outside the measurement, so start-up work is not counted in it.
    ASSERT_EQ(program.Exchange(status).size(), 25u);

    constexpr int kExchanges = 120;
    const auto cpuBefore = sim.CpuTime();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kExchanges; ++i) ASSERT_EQ(program.Exchange(status).size(), 25u) << i;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto cpu = sim.CpuTime() - cpuBefore;

    // 7 bytes there and 25 back, 10 bits each.
    const auto wire = std::chrono::nanoseconds(kExchanges * 32LL * 10 * 1'000'000'000 / 38400);
    // 120 exchanges of 32 bytes at 10 bits are 38400 bits, exactly one second at this speed. The
    // LL above keeps the product in 64 bits, as it would overflow an int.
    EXPECT_GE(elapsed, wire);
    // The simulator may use less than a quarter of one processor, under 250 ms if the run takes a
    // second. A loop that spins between bytes would come close to the whole time.
    EXPECT_LT(cpu * 4, elapsed) << "the simulator used " << cpu.count() << " us in "
                                << std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()
                                << " us";
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(TVQSimProgramTest, GivenTtyIsServedAtTheSpeedItIsSetTo) {
    int master = -1;
    int slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    cfmakeraw(&t);
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
    SimProcess sim;
    // With --link no new terminal is made, so the path given back is the one passed in.
    EXPECT_EQ(sim.Start({"--link", name, "--mux", "1=2"}, log_), name);
    // This end of the pair stands for the wire to the program.
    auto exchange = [master](const Bytes& frame, int waitMs) {
        Bytes reply;
        if (write(master, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return reply;
        pollfd pfd{master, POLLIN, 0};
        while (poll(&pfd, 1, waitMs) > 0) {
            std::uint8_t b = 0;
            if (read(master, &b, 1) != 1) break;
            reply.push_back(b);
            // A frame is complete when its length byte plus one is reached, 24 + 1 for the status
            // here. This reads the second byte received as the length, so it works only without
            // stray bytes in front.
            if (reply.size() >= 2 && reply.size() == reply[1] + 1u) break;
        }
        return reply;
    };
    EXPECT_EQ(exchange(Command(18), 5000).size(), 25u);
    // The speed changes while the simulator is running, so it has to look at the terminal's
    // present setting and not at the one it found at the start.
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
    EXPECT_TRUE(exchange(Command(18), kSilenceMs).empty());
    EXPECT_EQ(sim.Stop(), 0);
    close(slave);
    close(master);
}

TEST_F(TVQSimProgramTest, UsageErrorStopsBeforeATerminalIsMade) {
    SimProcess sim;
    // Port 9 is outside what --mux takes, and the message has to name the option at fault.
    EXPECT_EQ(sim.Start({"--mux", "9=1"}, log_), "");
    EXPECT_EQ(sim.Wait(), 2);
    EXPECT_NE(Log().find("--mux"), std::string::npos);
}

}  // namespace
}  // namespace vq
