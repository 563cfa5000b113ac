// Several panels at once: the staged program against several vqscribon-sim over their
// pseudo-terminals with --port given more than once (or --ports A,B): each port's messages
// named by the port, each port's results and a summary table, the worst exit code, a
// speed of each link's own, ports held exclusively, and Ctrl-C clearing every panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>
#include <regex>
#include <sstream>

#include "../cli/JsonCheck.h"
#include "../link/PseudoTerminal.h"
#include "../sim/SimProcess.h"
#include "CliProcess.h"
#include "TVQJsonWriter.h"
#include "platform/SerialOpenReason.h"
#include "platform/SerialPort.h"

namespace vq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Ends in a slash, so the tests append a bare file name to it.
const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";
// Serves as plain text in the messages and summary rows, and also as part of a regular expression
// in the JSON test, where its full stop matches any character.
const std::string kWritten = "Project has been written to the panel successfully.";

// The line ends are dropped. "a\n\nb\n" gives "a", "" and "b": an empty line in the middle counts,
// but the final newline adds no fourth entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The summary table's rows without their seconds: PORT<TAB>EXIT<TAB>MESSAGE.
std::vector<std::string> Summary(const std::string& out) {
    // Whatever stands before the heading is skipped, and everything after it up to the end of the
    // text is taken as a row. The table therefore has to be the last thing in the output.
    const std::vector<std::string> lines = Lines(out);
    const auto heading = std::find(lines.begin(), lines.end(), "PORT\tEXIT\tSECONDS\tMESSAGE");
    std::vector<std::string> rows;
    // Without a heading the result is empty, so a caller that compares rows or their number fails
    // there.
    if (heading == lines.end()) return rows;
    for (auto it = heading + 1; it != lines.end(); ++it) {
        std::vector<std::string> fields;
        std::istringstream in(*it);
        // getline gives no field after a trailing tab: "p\t0\t1.20\t" splits into "p", "0" and
        // "1.20". The next line adds the empty fourth field, so that such a row still counts four.
        for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
        if (!it->empty() && it->back() == '\t') fields.emplace_back();  // no message: info's success
        EXPECT_EQ(fields.size(), 4u) << *it;
        // The time differs from run to run, so its form alone is checked and the value is left out
        // of the returned row: "1.20" passes, "1.2" does not. A row with fewer than three fields
        // makes at() throw, which ends the test as failed.
        EXPECT_TRUE(std::regex_match(fields.at(2), std::regex("[0-9]+\\.[0-9][0-9]"))) << *it;
        rows.push_back(fields.at(0) + "\t" + fields.at(1) + "\t" + (fields.size() > 3 ? fields[3] : ""));
    }
    return rows;
}

// A test starts its simulators with StartSim and then drives them with Run or cli_. The index of a
// simulator, which Log and StoppedLog take, is its place in the order of the StartSim calls, from
// 0. The members' order matters: cli_ is built from the path of folder_, and sims_, declared last,
// is destroyed first, while the folder with the logs is still there.
class ParallelPortsTest : public testing::Test {
protected:
    ParallelPortsTest() : cli_(folder_.Path()) {}

    // Starts one more vqscribon-sim; the tty it serves.
    std::string StartSim(const std::vector<std::string>& args) {
        // The simulator is added before its log is named, so size() - 1 is its own index: the
        // first one logs to sim0.log. An empty tty is reported with EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        sims_.push_back(std::make_unique<SimProcess>());
        const std::string tty = sims_.back()->Start(args, Log(sims_.size() - 1));
        EXPECT_FALSE(tty.empty());
        return tty;
    }
    std::string Log(std::size_t n) const { return folder_.File("sim" + std::to_string(n) + ".log"); }
    // The log of a simulator, once it has stopped.
    std::string StoppedLog(std::size_t n) {
        // The simulator is stopped before its log is read and does not come back, so a test asks
        // its panel whatever it still needs to know before calling this.
        sims_.at(n)->Stop();
        return ReadWhole(Log(n));
    }
    // Repeats the option for each port: {a, b} becomes --port a --port b, in the order given,
    // which is also the order the tests expect in the summary.
    static std::vector<std::string> PortArgs(const std::vector<std::string>& ports) {
        std::vector<std::string> args;
        for (const std::string& port : ports) {
            args.push_back("--port");
            args.push_back(port);
        }
        return args;
    }
    // The port options go in front of the command's words, and the command may begin with options
    // of its own, as in {"--yes", "clear"}.
    CliResult Run(const std::vector<std::string>& ports, const std::vector<std::string>& command) {
        std::vector<std::string> args = PortArgs(ports);
        args.insert(args.end(), command.begin(), command.end());
        return cli_.Run(args);
    }

    TempFolder folder_;
    CliProcess cli_;
    // Held by pointer, so a simulator that is already running stays where it is when the vector
    // grows.
    std::vector<std::unique_ptr<SimProcess>> sims_;
};

// The steps build on one another: the write loads all three panels, verify and info read them
// back, and clear then empties two of them.
TEST_F(ParallelPortsTest, WriteVerifyInfoAndClearRunOnEveryPortWithItsOwnResults) {
    // The elements of a braced list are evaluated from left to right, so ports[n] belongs to the
    // simulator with index n.
    const std::vector<std::string> ports = {StartSim({"--model", "4"}), StartSim({"--model", "4"}),
                                            StartSim({"--model", "4"})};
    const std::string project = kExamples + "single-m2.vqx";

    // --ports A,B counts as --port A --port B.
    const CliResult write =
        cli_.Run({"--port", ports[0], "--ports", ports[1] + "," + ports[2], "write", project});
    EXPECT_EQ(write.code, 0) << write.err;
    for (const std::string& port : ports) EXPECT_THAT(write.err, HasSubstr(port + ": " + kWritten + "\n"));
    // ElementsAre also checks the order: the rows follow the command line, with the --ports
    // entries after the --port one, and not the order in which the panels finish.
    EXPECT_THAT(Summary(write.out), ElementsAre(ports[0] + "\t0\t" + kWritten, ports[1] + "\t0\t" + kWritten,
                                                ports[2] + "\t0\t" + kWritten));

    const CliResult verify = Run(ports, {"verify", project});
    EXPECT_EQ(verify.code, 0) << verify.err;
    const std::string same = "Project file on PC is same as the project loaded in the panel";
    EXPECT_THAT(Summary(verify.out),
                ElementsAre(ports[0] + "\t0\t" + same, ports[1] + "\t0\t" + same, ports[2] + "\t0\t" + same));

    // The information of each port, each line with its port in front.
    const CliResult single = cli_.Run({"--port", ports[1], "info"});
    // The run on one port is the yardstick. The three panels are of the same model and hold the
    // same project, so its lines are expected under every port's name.
    const CliResult info = Run(ports, {"info"});
    EXPECT_EQ(info.code, 0) << info.err;
    for (const std::string& port : ports) {
        for (const std::string& line : Lines(single.out))
            EXPECT_THAT(info.out, HasSubstr(port + "\t" + line + "\n"));
    }

    // The middle port is left out on purpose: the last check of this test shows that its panel
    // still has a driver after the other two were cleared.
    const CliResult clear = Run({ports[0], ports[2]}, {"--yes", "clear"});
    EXPECT_EQ(clear.code, 0) << clear.err;
    // The question is asked once, for every port.
    EXPECT_THAT(clear.err, HasSubstr("This command will clear the panel. Do you want to continue?\n"));
    EXPECT_THAT(Summary(clear.out), ElementsAre(ports[0] + "\t0\tPanel(s) memory cleared",
                                                ports[2] + "\t0\tPanel(s) memory cleared"));
    EXPECT_THAT(cli_.Run({"--port", ports[2], "info"}).out,
                HasSubstr("Plc Driver:\tNo driver available on panel.\n"));
    EXPECT_THAT(cli_.Run({"--port", ports[1], "info"}).out, Not(HasSubstr("No driver available")));
}

// codes[n] is the EXIT field expected in the row of ports[n], so both lists have the same length.
// code is what the whole command returns.
struct WorstCase {
    const char* what;
    std::vector<int> ports;  // 0 and 1 hold the project, 2 another, 3 is missing
    std::vector<const char*> codes;
    int code;
};

// Worst does not mean the highest number. Verify gives 0 for the same project, 3 for a different
// one and 1 for a failure, and 1 beats 3.
TEST_F(ParallelPortsTest, TheExitCodeIsTheWorstOfThePorts) {
    const std::string project = kExamples + "single-m1.vqx";
    const std::string holding = StartSim({"--model", "1"});
    const std::string alsoHolding = StartSim({"--model", "1"});
    const std::string other = StartSim({"--model", "1"});
    ASSERT_EQ(Run({holding, alsoHolding}, {"--quiet", "write", project}).code, 0);
    // The other panel holds the project with one text changed.
    std::string text = ReadWhole(project);
    // The text searched for and its replacement are both 16 characters long, the second thanks to
    // its trailing space, so the file keeps its size and differs in this text alone. The position
    // is asserted first because replace throws when given npos.
    const auto at = text.find("ALARM: HIGH TEMP");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "ALARM: LOW TEMP ");
    const std::string changed = folder_.File("changed.vqx");
    WriteWhole(changed, text);
    ASSERT_EQ(cli_.Run({"--quiet", "--port", other, "write", changed}).code, 0);
    // Nothing creates this path in the test's own folder, so opening it as a port fails.
    const std::string missing = folder_.File("no-such-tty");
    const std::string names[] = {holding, alsoHolding, other, missing};
    // The failing port comes last in the third case and first in the fourth, so the outcome cannot
    // hang on the position of a port.
    const WorstCase cases[] = {
        {"all the same", {0, 1}, {"0", "0"}, 0},
        {"a difference beats the same", {0, 2}, {"0", "3"}, 3},
        {"a failure beats a difference", {2, 3}, {"3", "1"}, 1},
        {"a failure beats the same", {3, 1}, {"1", "0"}, 1},
    };
    for (const WorstCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ports;
        for (const int n : c.ports) ports.push_back(names[n]);
        const CliResult verify = Run(ports, {"verify", project});
        EXPECT_EQ(verify.code, c.code) << verify.err;
        const std::vector<std::string> rows = Summary(verify.out);
        // Asserted before the loop, which indexes the rows by port.
        ASSERT_EQ(rows.size(), ports.size()) << verify.out;
        for (std::size_t n = 0; n < ports.size(); ++n) {
            // Two characters more than the port's name take in the tab and one digit of the exit
            // code. A port of 10 characters is compared over 12, so this works for codes of a
            // single digit.
            EXPECT_EQ(rows[n].substr(0, ports[n].size() + 2), ports[n] + "\t" + c.codes[n]) << rows[n];
        }
    }
    // A port's differences are its lines, with the port in front.
    const CliResult differs = Run({holding, other}, {"verify", project});
    const CliResult single = cli_.Run({"--port", other, "verify", project});
    ASSERT_FALSE(single.out.empty());
    // The summary is cut off because it has a row for the matching port too, which would make the
    // check below for no lines from that port fail.
    const std::string results = differs.out.substr(0, differs.out.find("PORT\tEXIT\tSECONDS\tMESSAGE\n"));
    for (const std::string& line : Lines(single.out))
        EXPECT_THAT(results, HasSubstr(other + "\t" + line + "\n"));
    EXPECT_THAT(results, Not(HasSubstr(holding + "\t")));
    // The failure's message, as the port showed it.
    const CliResult failed = Run({missing, holding}, {"verify", project});
    EXPECT_THAT(failed.err,
                HasSubstr(missing + ": Error C003: Error opening port\n" +
                          SerialOpenReason::NoSuchDevice(missing, SerialPort::ListDevices()) + "\n"));
}

TEST_F(ParallelPortsTest, APanelAndAMultiplexerAtOnceEachKeepTheirOwnSpeed) {
    // Started first, so its log has index 0, which the last check of this test reads.
    const std::string panel = StartSim({"--model", "4"});
    // A panel on every port: the read finds each at once instead of waiting for empty ones.
    const std::string mux = StartSim({"--mux", "1=1,2=1,3=1,4=1,5=4"});
    ASSERT_EQ(cli_.Run({"--quiet", "--port", panel, "write", kExamples + "single-m2.vqx"}).code, 0);
    ASSERT_EQ(cli_.Run({"--quiet", "--port", mux, "write", kExamples + "multi-panel.vqx"}).code, 0);
    // The panel is read at its speed while the multiplexer's read turns its own link to
    // the multiplexer's.
    const CliResult verify = Run({panel, mux}, {"verify", kExamples + "single-m2.vqx"});
    // The panel holds the project it is compared with and gives 0. The multiplexer was loaded with
    // another one and gives 3, which becomes the exit code of the command.
    EXPECT_EQ(verify.code, 3) << verify.err;
    const std::vector<std::string> rows = Summary(verify.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], panel + "\t0\tProject file on PC is same as the project loaded in the panel");
    EXPECT_EQ(rows[1], mux + "\t3\tProject file on PC is different from project loaded in the panel");
    // The panel never heard a byte at another speed than its own.
    EXPECT_THAT(StoppedLog(0), Not(HasSubstr("ignored")));
}

TEST_F(ParallelPortsTest, AJsonLineNamesItsPortAndTheLastOneListsThePorts) {
    const std::vector<std::string> ports = {StartSim({"--model", "1"}), StartSim({"--model", "1"})};
    std::vector<std::string> args = PortArgs(ports);
    for (const char* word : {"--progress", "json", "write"}) args.push_back(word);
    args.push_back(kExamples + "single-m1.vqx");
    const CliResult write = cli_.Run(args);
    EXPECT_EQ(write.code, 0) << write.err;
    const std::vector<std::string> lines = Lines(write.out);
    ASSERT_FALSE(lines.empty());
    std::size_t results = 0;
    for (const std::string& line : lines) {
        EXPECT_TRUE(JsonCheck::IsValue(line)) << line;
        // The last line is told apart by its address, not its text. It speaks for the whole
        // command and carries no port tag of its own, so it is left to the full match below.
        if (&line == &lines.back()) continue;
        // The commas on both sides are part of the pattern, so the port has to stand between other
        // members of the object.
        const bool tagged = line.find(",\"port\":\"" + ports[0] + "\",") != std::string::npos ||
                            line.find(",\"port\":\"" + ports[1] + "\",") != std::string::npos;
        EXPECT_TRUE(tagged) << line;
        // rfind with position 0 can match at the start of the line and nowhere else, so this asks
        // whether the line begins with the text.
        if (line.rfind("{\"type\":\"result\",", 0) == 0) {
            ++results;
            EXPECT_THAT(line,
                        HasSubstr("\"result\":\"success\",\"exit\":0,\"message\":\"" + kWritten + "\""));
            EXPECT_THAT(line, HasSubstr(",\"seconds\":"));
        }
    }
    // One result for each port. The closing line begins the same way but was skipped above.
    EXPECT_EQ(results, 2u);
    // regex_match has to cover the whole line, so an additional member or another order of the
    // ports fails. Only the seconds are left open.
    EXPECT_TRUE(std::regex_match(
        lines.back(), std::regex("\\{\"type\":\"result\",\"result\":\"success\",\"exit\":0,\"message\":\"" +
                                 kWritten + "\",\"messages\":\\[\\],\"ports\":\\[\\{\"port\":\"" + ports[0] +
                                 "\",\"result\":\"success\",\"exit\":0,\"seconds\":[0-9.]+,\"message\":\"" +
                                 kWritten + "\"\\},\\{\"port\":\"" + ports[1] +
                                 "\",\"result\":\"success\",\"exit\":0,\"seconds\":[0-9.]+,\"message\":\"" +
                                 kWritten + "\"\\}\\],\"seconds\":[0-9.]+\\}")))
        << lines.back();
}

TEST_F(ParallelPortsTest, APortHeldByAnotherRunIsRefusedWithWhoHoldsIt) {
    const std::string free = StartSim({"--model", "1"});
    // A terminal with no simulator behind it: the run is expected to be refused at opening, before
    // it needs an answer.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    // Not handed on to the program this test starts.
    for (const int fd : {pty.Master(), pty.Slave()}) ASSERT_EQ(fcntl(fd, F_SETFD, FD_CLOEXEC), 0);
    // Held as the link of another run holds its port.
    const int held = ::open(pty.Path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // The lock belongs to this opening of the device, so the program's own opening of it
    // conflicts. LOCK_NB makes the test fail at once instead of waiting if the lock cannot be had.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const CliResult write = Run({free, pty.Path()}, {"write", kExamples + "single-m1.vqx"});
    ::close(held);
    // The free port is written all the same, as the last check on this run shows; the refused one
    // still sets the exit code.
    EXPECT_EQ(write.code, 1);
    // The holder is this test process itself, so its own number and name are expected in the
    // message.
    const std::string busy = "Error C003: Error opening port\nThe device " + pty.Path() +
                             " is busy: in use by process " + std::to_string(getpid()) + " (" +
                             OwnProcessName() + ").";
    EXPECT_THAT(write.err, HasSubstr(pty.Path() + ": " + busy + "\n"));
    EXPECT_THAT(write.err, HasSubstr(free + ": " + kWritten + "\n"));

    // The built-in simulator's memory is held for the whole command.
    const std::string store = folder_.File("sim.store");
    // O_CREAT makes the file if no run has left one yet. O_CLOEXEC keeps the program started below
    // from inheriting the descriptor, which would keep the lock alive after the close here.
    const int lock = ::open((store + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const std::string simulatorHeld =
        "vqscribon-cli: the built-in simulator is in use by another run: its memory " + store +
        " is held by process " + std::to_string(getpid()) + " (" + OwnProcessName() + ").";
    const CliResult refused = cli_.Run({"--port", "sim", "info"});
    EXPECT_EQ(refused.code, 1);
    // With one port the message stands alone and is compared whole. With several, the check
    // further down expects "sim: " in front of it.
    EXPECT_EQ(refused.err, simulatorHeld + "\n");
    // On several ports it is one row of the summary, as a busy serial device is; the others run.
    const CliResult oneRow = cli_.Run({"--port", "sim", "--port", free, "info"});
    EXPECT_EQ(oneRow.code, 1);
    EXPECT_THAT(oneRow.err, HasSubstr("sim: " + simulatorHeld + "\n"));
    EXPECT_THAT(oneRow.out, HasSubstr(free + "\tScribon Model:\t"));
    EXPECT_THAT(oneRow.out,
                testing::ContainsRegex("\nsim\t1\t[0-9.]+\t" + std::string("vqscribon-cli: the built-in")));
    EXPECT_THAT(oneRow.out, testing::ContainsRegex("\n" + free + "\t0\t"));
    ::close(lock);
    // Closing the descriptor gave up the lock, although the lock file is still there: what counts
    // is the lock, not the file.
    EXPECT_EQ(cli_.Run({"--port", "sim", "info"}).code, 0);
}

// Two real runs: the second, on a port the first is writing to, is refused and names the
// first; the first is not disturbed.
TEST_F(ParallelPortsTest, ASecondRunOnAPortInUseIsRefusedAndTheFirstGoesOn) {
    // The delay draws out the first run, to leave time for the second while the first is still
    // writing.
    const std::string tty = StartSim({"--model", "1", "--delay-ms", "40"});
    const std::string other = StartSim({"--model", "1"});
    bool tried = false;
    CliResult second;
    pid_t first = -1;
    const CliResult write = cli_.RunOnTerminalWatching(
        {"--port", tty, "write", kExamples + "single-m1.vqx"}, [&](pid_t pid, const CliResult& sofar) {
            // The callback may be called many times with the output so far. It waits for the text
            // that shows the first run is writing, and tried lets the second run start once.
            if (tried || sofar.err.find("Writing Messages.") == std::string::npos) return;
            tried = true;
            first = pid;
            // Names a free port as well as the busy one, so the summary shows both outcomes of the
            // same command.
            second = cli_.Run({"--port", other, "--port", tty, "info"});
        });
    // If the text never appeared, the second run did not take place and the checks below would
    // look at an empty result.
    ASSERT_TRUE(tried) << write.err;
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_THAT(write.err, HasSubstr(kWritten));
    EXPECT_EQ(second.code, 1);
    EXPECT_THAT(second.err,
                HasSubstr(tty + ": Error C003: Error opening port\nThe device " + tty +
                          " is busy: in use by process " + std::to_string(first) + " (vqscribon-cli).\n"));
    // The time is already left out of the rows, and the prefix match leaves the message open,
    // since the full error text was checked above.
    EXPECT_THAT(Summary(second.out),
                ElementsAre(testing::StartsWith(other + "\t0\t"), testing::StartsWith(tty + "\t1\t")));
}

TEST_F(ParallelPortsTest, WhatCannotRunOnSeveralPortsIsAUsageError) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    // Maps COM3 to the pseudo-terminal's path for the last case, where two different names lead to
    // one device.
    WriteWhole(folder_.File("user.ini"), "[Ports]\nCOM3=" + pty.Path() + "\n");
    const std::string project = kExamples + "single-m1.vqx";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--port", "sim", "--port", "sim", "info"}, "vqscribon-cli: the port sim is named twice.\n"},
        {{"--port", "sim", "--port", pty.Path(), "read", folder_.File("out.vqx")},
         "vqscribon-cli: several ports at once are for write, verify, clear and info.\n"},
        {{"--port", "sim", "--port", pty.Path(), "--trace", folder_.File("t.txt"), "write", project},
         "vqscribon-cli: --trace takes one port: the byte traces of several links would mix in one file.\n"},
        {{"--port", "COM3", "--port", pty.Path(), "info"},
         "vqscribon-cli: COM3 and " + pty.Path() + " are one device (" + pty.Path() + ").\n"},
    };
    for (const auto& [args, text] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliResult r = cli_.Run(args);
        // A usage error has a code of its own, apart from the 1 of a failed port and the 3 of a
        // difference. Standard output stays empty, without even the summary's heading.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, text);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(ParallelPortsTest, CtrlCCancelsEveryPortAndClearsEachPanelAgain) {
    const std::vector<std::string> ports = {StartSim({"--model", "1", "--wire-speed"}),
                                            StartSim({"--model", "1", "--wire-speed"})};
    std::vector<std::string> args = PortArgs(ports);
    args.push_back("write");
    args.push_back(kExamples + "single-m1.vqx");
    bool sent = false;
    // The interrupt goes out once, at the first sight of the text, however often the callback
    // runs. The text may come from either port, so the other panel can be at a different step when
    // the signal arrives.
    const CliResult write = cli_.RunOnTerminalWatching(args, [&sent](pid_t pid, const CliResult& sofar) {
        if (!sent && sofar.err.find("Writing Map Data.") != std::string::npos) {
            kill(pid, SIGINT);
            sent = true;
        }
    });
    ASSERT_TRUE(sent) << write.err;
    EXPECT_EQ(write.code, 1);
    EXPECT_THAT(write.err, HasSubstr("vqscribon-cli: cancelled."));
    EXPECT_THAT(write.err, Not(HasSubstr(kWritten)));
    for (std::size_t n = 0; n < ports.size(); ++n) {
        SCOPED_TRACE(ports[n]);
        // Asked while the simulator still runs, as StoppedLog below ends it. Reading the
        // information adds no ClrMem to the log, so the count stays at two.
        EXPECT_THAT(cli_.Run({"--port", ports[n], "info"}).out,
                    HasSubstr("Plc Driver:\tNo driver available on panel.\n"));
        // Once before the messages, once more on the cancel.
        const std::string log = StoppedLog(n);
        // The expression and the log are named variables because the iterators refer to both while
        // they count.
        const std::regex clear("ClrMem");
        EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), clear), std::sregex_iterator()),
                  2)
            << log;
    }
}

}  // namespace
}  // namespace vq::test
