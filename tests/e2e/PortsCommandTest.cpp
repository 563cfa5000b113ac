// `vqscribon-cli ports` as a user runs it: the named ports with their devices, whether
// each may be opened, and on a machine without a device for a panel one line saying so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sstream>

#include "../link/PseudoTerminal.h"
#include "CliProcess.h"
#include "TVQPortsCommand.h"
#include "platform/SerialDeviceInfo.h"

namespace vq::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

TEST(PortsCommandTest, TheNamedPortsComeFirstAndAMachineWithoutADeviceForAPanelSaysSo) {
    TempFolder folder;
    const CliProcess cli(folder.Path());
    const CliResult r = cli.Run({"ports"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        const std::vector<std::string> fields = Fields(lines[static_cast<std::size_t>(n)]);
        ASSERT_EQ(fields.size(), 9u) << lines[static_cast<std::size_t>(n)];
        EXPECT_EQ(fields[0], "COM" + std::to_string(n + 1));
        EXPECT_EQ(fields[1], "/dev/ttyS" + std::to_string(n));
    }
    // What this machine has decides the last line; without a device for a panel it is the
    // one line that says so, and every line before it is a device's.
    const std::string closing = TVQPortsCommand::NoDeviceLine(SerialDeviceInfo::List());
    if (!closing.empty()) {
        EXPECT_EQ(lines.back(), closing);
    }
    for (std::size_t n = 0; n + (closing.empty() ? 0 : 1) < lines.size(); ++n) {
        EXPECT_EQ(Fields(lines[n]).size(), 9u) << lines[n];
    }
}

TEST(PortsCommandTest, AMappedPortShowsItsDeviceAndWhoHoldsItWhenItIsBusy) {
    TempFolder folder;
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    WriteWhole(folder.File("user.ini"), "[Ports]\nCOM3=" + pty.Path() + "\n");
    const CliProcess cli(folder.Path());
    const std::string free = "COM3\t" + pty.Path() + "\t-\t-\t-\t-\t-\tok\t-";
    EXPECT_EQ(Lines(cli.Run({"ports"}).out).at(2), free);

    // Locked as a link of another run locks it.
    const int fd = ::open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    const CliResult busy = cli.Run({"ports"});
    ::close(fd);
    EXPECT_EQ(busy.code, 0);
    EXPECT_EQ(Lines(busy.out).at(2), "COM3\t" + pty.Path() + "\t-\t-\t-\t-\t-\tThe device " + pty.Path() +
                                         " is busy: in use by process " + std::to_string(getpid()) + " (" +
                                         OwnProcessName() + ").\t-");
    EXPECT_EQ(Lines(cli.Run({"ports"}).out).at(2), free);
}

}  // namespace
}  // namespace vq::test
