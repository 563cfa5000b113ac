// The device commands of the staged program against vqscribon-sim over a pseudo-terminal
// and against the built-in simulator: round trips for every panel model and for a
// multiplexer, the difference list, the failure texts and the exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/file.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "../link/PseudoTerminal.h"
#include "../sim/SimProcess.h"
#include "CliProcess.h"
#include "platform/SerialOpenReason.h"
#include "platform/SerialPort.h"

namespace vq::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// kExamples ends in a slash, so a file name is appended to it directly. kStage has none, so its
// users write kStage + "/Firmware/...". Both are std::string so that adding a literal joins text.
const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";
const std::string kStage = VQ_STAGE_DIR;

// These texts are mostly compared with the whole of stderr, final line end included, so one extra
// line of output fails a test. That works on a pipe; on a terminal the line end arrives as CR LF,
// and tests there look for the sentence without it.
const char* const kWritten = "Project has been written to the panel successfully.\n";
const char* const kWrittenMulti = "Project has been written to the multiplexer and panel(s) successfully.\n";
// The two verdicts of verify. They go to stderr, while the list of differences goes to stdout, so
// a test can compare the list whole and merely look for the verdict.
const char* const kSame = "Project file on PC is same as the \nproject loaded in the panel\n";
const char* const kDifferent = "Project file on PC is different from\nproject loaded in the panel\n";
const char* const kTimeOut =
    "ERROR On COM Port. Error C009: Time out Error.\n\nMake sure Panel is in Setup Mode.\nTo enter Setup "
    "Mode, "
    "press the up and down arrow keys\nsimultaneously.\n";

// Gives each test its own temporary folder, with the settings files, the store of the built-in
// simulator and the log of the external one inside it, so no state passes from test to test. Every
// command runs as a new process. What one command leaves for the next is therefore held by the
// running vqscribon-sim, for a tty from StartSim, or by the file sim.store, for the port named
// "sim".
class DeviceCommandsTest : public testing::Test {
protected:
    DeviceCommandsTest() : cli_(folder_.Path()) {}

    // Starts vqscribon-sim; the tty it serves.
    std::string StartSim(const std::vector<std::string>& args) {
        // The log name is fixed because SwitchedPorts and several tests read the same file. A
        // function that returns a value cannot use ASSERT, so a failed start is recorded below and
        // the empty tty is still returned.
        const std::string tty = sim_.Start(args, folder_.File("sim.log"));
        EXPECT_FALSE(tty.empty());
        return tty;
    }

    // The ports the multiplexer was switched to, in order, from the simulator's log.
    std::vector<int> SwitchedPorts() {
        // Stopped first so that the log is read when nothing writes to it any more. The tty is
        // gone after this call: ask for the ports last, or call StartSim again.
        sim_.Stop();
        std::vector<int> ports;
        const std::string log = ReadWhole(folder_.File("sim.log"));
        // The bracketed group holds the digits alone, so "SwitchPrt 5" adds 5 to the list.
        // Repeated switches to one port stay in it, since the order and the number of visits are
        // what the tests compare.
        const std::regex line("SwitchPrt ([0-9]+)");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
             ++it) {
            ports.push_back(std::stoi((*it)[1]));
        }
        return ports;
    }

    // An example with one text changed, the rest as it is.
    std::string Changed(const std::string& example, const std::string& from, const std::string& to) {
        std::string text = ReadWhole(kExamples + example);
        // With a line end on both sides, only a complete line matches: "D103" would not be found
        // where the line is "D103" and a tab. The first match is the one taken.
        const auto at = text.find("\r\n" + from + "\r\n");
        EXPECT_NE(at, std::string::npos) << from;
        // The match begins with the two characters CR LF, so the text itself starts at at + 2.
        // Both line ends stay, and from and to may differ in length. When nothing was found the
        // file is written unchanged, after the failure above has been recorded.
        if (at != std::string::npos) text.replace(at + 2, from.size(), to);
        // The copy goes into the temporary folder, so the examples stay as they are. A second
        // change to the same example would overwrite the first copy, as each call starts from the
        // original.
        const std::string path = folder_.File("changed-" + example);
        WriteWhole(path, text);
        return path;
    }

    // The order of these members matters. cli_ takes its paths from folder_ when it is built, so
    // folder_ has to come before it. Destruction runs the other way: sim_ goes first, and the
    // folder with its log is removed last.
    TempFolder folder_;
    CliProcess cli_;
    SimProcess sim_;
};

// Pairs the number given to the simulator's --model with a project configured for that model; a
// mismatch would end the write with Error C001. The number does not follow from the file name:
// single-m2.vqx needs model 4.
struct ModelCase {
    int model;
    const char* example;
};

// GoogleTest finds this function by its name and argument type, so it must stay in the namespace
// of ModelCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.example << " on a model " << c.model << " panel";
}

// Joins the fixture's helpers with a ModelCase parameter, so each test body below runs once for
// every entry of the Models list.
class EveryModelTest : public DeviceCommandsTest, public testing::WithParamInterface<ModelCase> {};

// One simulator serves all the commands of a case. It alone carries the project from the write to
// the read and the verify, so the steps depend on their order.
TEST_P(EveryModelTest, WriteReadVerifyOverAPseudoTerminal) {
    const std::string tty = StartSim({"--model", std::to_string(GetParam().model)});
    const std::string project = kExamples + GetParam().example;

    // Global options such as --port stand before the command word. Run puts stderr on a pipe, so
    // the comparison of the whole text also shows that no progress line was written there.
    const CliResult write = cli_.Run({"--port", tty, "write", project});
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(write.err, kWritten);

    const std::string readBack = folder_.File("read.vqx");
    const CliResult read = cli_.Run({"--port", tty, "read", readBack});
    EXPECT_EQ(read.code, 0) << read.err;
    // The two files are compared through what show prints about them, not byte by byte.
    const CliResult shownBack = cli_.Run({"show", readBack});
    const CliResult shown = cli_.Run({"show", project});
    // The same summary but for the file name; the panel keeps no tag names.
    const std::string expected =
        std::regex_replace(shown.out.substr(shown.out.find('\n')), std::regex("Tag map: .*\n"), "");
    // Cutting at the first line end drops the line with the file name and keeps the line end
    // itself, on both sides alike. Output without any line end would make substr throw
    // std::out_of_range, which ends the test as failed.
    EXPECT_EQ(shownBack.out.substr(shownBack.out.find('\n')), expected);

    // Verifies the original project, not the file read back. Tag names that the panel did not keep
    // must not count as a difference, so stdout, where differences are listed, has to be empty.
    const CliResult verify = cli_.Run({"--port", tty, "verify", project});
    EXPECT_EQ(verify.code, 0) << verify.err;
    EXPECT_THAT(verify.err, HasSubstr(kSame));
    EXPECT_THAT(verify.out, IsEmpty());
}

// Model 1 stands here twice, with a plain project and with one that has tags. A new example needs
// the model number its project is configured for.
INSTANTIATE_TEST_SUITE_P(Models, EveryModelTest,
                         testing::Values(ModelCase{1, "single-m1.vqx"}, ModelCase{2, "single-m1l.vqx"},
                                         ModelCase{3, "single-m1p.vqx"}, ModelCase{4, "single-m2.vqx"},
                                         ModelCase{5, "single-s1.vqx"}, ModelCase{1, "thinkdo-tags.vqx"}),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                             // Names come from the example because the model number is not unique
                             // here. GoogleTest takes letters, digits and underscores in a test
                             // name, so the extension is cut off and hyphens are replaced:
                             // "single-m1l.vqx" becomes "single_m1l".
                             std::string name = info.param.example;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The argument 2=1,5=4 puts a model 1 panel on port 2 and a model 4 panel on port 5, which is the
// layout multi-panel.vqx is configured for. The port order is checked last, because reading the
// log stops the simulator.
TEST_F(DeviceCommandsTest, MultiplexerWithPanelsOnPortsTwoAndFive) {
    const std::string tty = StartSim({"--mux", "2=1,5=4"});
    const std::string project = kExamples + "multi-panel.vqx";
    const CliResult write = cli_.Run({"--port", tty, "write", project});
    EXPECT_EQ(write.code, 0) << write.err;
    EXPECT_EQ(write.err, kWrittenMulti);

    // Reading tries every port: ports 1, 3 and 4 answer nothing and take their time-outs.
    const std::string readBack = folder_.File("read.vqx");
    const CliResult read = cli_.Run({"--port", tty, "read", readBack});
    EXPECT_EQ(read.code, 0) << read.err;
    EXPECT_THAT(read.err,
                HasSubstr("Project has been read from the multiplexer and panel(s) successfully.\n"));
    const CliResult shownBack = cli_.Run({"show", readBack});
    const CliResult shown = cli_.Run({"show", project});
    EXPECT_EQ(shownBack.out.substr(shownBack.out.find('\n')), shown.out.substr(shown.out.find('\n')));

    const CliResult info = cli_.Run({"--port", tty, "info"});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_THAT(info.out, HasSubstr("Scribon Model:\tMultiplexer\n"));
    EXPECT_THAT(info.out, HasSubstr("Plc Driver:\tIDEC  Computer Link - Rev B\n"));

    // The write tested the panels (0, 2, 5, 0), then wrote the multiplexer and each panel.
    const std::vector<int> ports = SwitchedPorts();
    // Eight entries must exist before begin() + 8 may be formed. The read and the info command
    // that followed the write added their own switches to the log, so the comparison stops after
    // the write's eight.
    ASSERT_GE(ports.size(), 8u);
    EXPECT_THAT(std::vector<int>(ports.begin(), ports.begin() + 8), ElementsAre(0, 2, 5, 0, 0, 2, 5, 0));
}

TEST_F(DeviceCommandsTest, MultiplexerVerifySameThenDifferentWithWhatDiffers) {
    const std::string tty = StartSim({"--mux", "2=1,5=4"});
    // An ASSERT, because the verify results below mean nothing unless the project reached the
    // simulator.
    ASSERT_EQ(cli_.Run({"--port", tty, "write", kExamples + "multi-panel.vqx"}).code, 0);
    const CliResult same = cli_.Run({"--port", tty, "verify", kExamples + "multi-panel.vqx"});
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_THAT(same.err, HasSubstr(kSame));
    EXPECT_THAT(same.out, IsEmpty());

    // The tab is part of the address line in the file, so both texts carry it. The edited file is
    // the PC side of the comparison: the report has to say D104 for the PC and D103 for the panel.
    const std::string changed = Changed("multi-panel.vqx", "D103\t", "D104\t");
    const CliResult verify = cli_.Run({"--port", tty, "verify", changed});
    // Exit code 3 means that the comparison ran and found a difference; a command that failed ends
    // with 1. The whole of stdout is compared next, so the single change must give a single line.
    EXPECT_EQ(verify.code, 3) << verify.err;
    EXPECT_THAT(verify.err, HasSubstr(kDifferent));
    EXPECT_EQ(verify.out, "Port 5, local message 256, data item 1: address differs (PC D104, panel D103)\n");
}

// No simulator process runs here; each command loads what the one before left in the store file.
// The steps build on one another: the project written first serves the verifies and reads, and the
// clear comes near the end because after it there is no project to read.
TEST_F(DeviceCommandsTest, BuiltInSimulatorKeepsItsMemoryBetweenCommands) {
    const std::string project = kExamples + "single-m1.vqx";
    const CliResult before = cli_.Run({"--port", "sim", "info"});
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_THAT(before.out, HasSubstr("Plc Driver:\tNo driver available on panel.\n"));
    ASSERT_EQ(cli_.Run({"--port", "sim", "write", project}).code, 0);
    const CliResult after = cli_.Run({"--port", "sim", "info"});
    EXPECT_THAT(after.out, HasSubstr("Plc Driver:\tIDEC  Computer Link - Rev B\n"));
    EXPECT_EQ(cli_.Run({"--port", "sim", "verify", project}).code, 0);

    const std::string changed = Changed("single-m1.vqx", "ALARM: HIGH TEMP", "ALARM: LOW TEMP");
    const CliResult differs = cli_.Run({"--port", "sim", "verify", changed});
    EXPECT_EQ(differs.code, 3);
    EXPECT_EQ(differs.out,
              "Port 1, message 5: text differs (PC \"ALARM: LOW TEMP\", panel \"ALARM: HIGH TEMP\")\n");

    // One message fewer on the PC is one line, whatever follows it.
    std::string text = ReadWhole(kExamples + "single-m1.vqx");
    // The complete record of message 2, from the line end before its number to the line end after
    // its last field. Putting one line end in its place below joins the neighbouring records
    // without an empty line.
    const std::string pump =
        "\r\n2\r\nPump \xFF\xFF\xFF\xFF rpm\r\n1\r\n0\r\n0\r\n65535\r\n1\r\n3000\r\n0\r\n0\r\n"
        "not used\r\n1\r\nD101\t\r\n0\r\n0\r\n0\r\n";
    // The second number is the message count, which has to follow the removed record: 7 becomes 6,
    // as the expected report says. The number before it stays 6.
    const std::string counts = "\r\n6\r\n7\r\n";
    // Both texts must be present, since replace throws when given the position npos. Each position
    // is looked up again at its replace, because removing the record shifts whatever follows it.
    ASSERT_NE(text.find(pump), std::string::npos);
    ASSERT_NE(text.find(counts), std::string::npos);
    text.replace(text.find(pump), pump.size(), "\r\n");
    text.replace(text.find(counts), counts.size(), "\r\n6\r\n6\r\n");
    const std::string fewer = folder_.File("fewer.vqx");
    WriteWhole(fewer, text);
    const CliResult missing = cli_.Run({"--port", "sim", "verify", fewer});
    EXPECT_EQ(missing.code, 3) << missing.err;
    EXPECT_EQ(missing.out,
              "Port 1: message count differs (PC 6, panel 7)\n"
              "Port 1, message 2: message differs (PC none, panel present)\n");

    // A new file replaces nothing: nobody is asked, and no question is shown.
    const CliResult fresh = cli_.Run({"--port", "sim", "read", folder_.File("fresh.vqx")});
    EXPECT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(fresh.err, "Project has been read from the panel successfully.\n");

    // Reading into an existing file asks first, as reading over an open project does.
    const std::string existing = folder_.File("existing.vqx");
    WriteWhole(existing, "keep me\n");
    // Run leaves stdin at its end, so the question gets no answer. That has to count as a refusal:
    // exit code 1, and the file keeps its old content.
    const CliResult kept = cli_.Run({"--port", "sim", "read", existing});
    EXPECT_EQ(kept.code, 1);
    EXPECT_THAT(kept.err, HasSubstr("This operation will overwrite the current program.\nProceed?\n"));
    EXPECT_EQ(ReadWhole(existing), "keep me\n");
    EXPECT_EQ(cli_.Run({"--yes", "--port", "sim", "read", existing}).code, 0);
    // The check command accepts the file, so the project has really taken the place of "keep me",
    // which is no project.
    EXPECT_EQ(cli_.Run({"check", existing}).code, 0);

    // Clearing asks first; without a terminal only --yes answers.
    const CliResult unanswered = cli_.Run({"--port", "sim", "clear"});
    EXPECT_EQ(unanswered.code, 1);
    EXPECT_THAT(unanswered.err, HasSubstr("This command will clear the panel. Do you want to continue?\n"));
    // Answered No, or Cancel, on the terminal: the command says it stopped.
    const CliResult no = cli_.RunOnTerminal({"--port", "sim", "clear"}, "n\n");
    EXPECT_EQ(no.code, 1);
    // The terminal turns each line end into CR LF on the way out, hence the \r here and not in the
    // texts compared after Run.
    EXPECT_THAT(no.err, HasSubstr("vqscribon-cli: stopped, as answered (No).\r\n"));
    // The file still exists from the read with --yes, so the question is asked again, this time on
    // a terminal. The typed "c" must be reported as Cancel, apart from the No above.
    const CliResult cancel = cli_.RunOnTerminal({"--port", "sim", "read", existing}, "c\n");
    EXPECT_EQ(cancel.code, 1);
    EXPECT_THAT(cancel.err, HasSubstr("vqscribon-cli: stopped, as answered (Cancel).\r\n"));
    const CliResult cleared = cli_.Run({"--yes", "--port", "sim", "clear"});
    EXPECT_EQ(cleared.code, 0) << cleared.err;
    // With --yes the question is still printed; it is just not waited on. Its text therefore
    // stands before the result in the expected output.
    EXPECT_EQ(cleared.err,
              "This command will clear the panel. Do you want to continue?\nPanel(s) memory cleared\n");
    // A cleared panel holds no PLC driver, so there is no project to compare with.
    const CliResult empty = cli_.Run({"--port", "sim", "verify", project});
    // Exit code 1, not 3: without a project on the device nothing was compared, so this is a
    // failure and not a difference.
    EXPECT_EQ(empty.code, 1);
    // Shared by the verify and the read below, which must both explain the cleared panel in the
    // same words. The cleared panel reports 0 for manufacturer and model.
    const std::string noProject =
        "ERROR On COM Port. Error P007: PLC dll for this PLC (Manufacturer ID : 0, Model ID : 0)\nnot found "
        "in "
        "this system\n\nThe device holds no project: it reports no PLC driver, as after a clear.\n";
    EXPECT_THAT(empty.err, HasSubstr(noProject));
    const CliResult nothing = cli_.Run({"--port", "sim", "read", folder_.File("nothing.vqx")});
    EXPECT_EQ(nothing.code, 1);
    EXPECT_THAT(nothing.err, HasSubstr(noProject));
}

// Whatever is written to the built-in simulator becomes the simulated system, so every
// project can be written, verified, read back and cleared without hardware.
TEST_F(DeviceCommandsTest, TheBuiltInSimulatorBecomesTheSystemLastWritten) {
    // The success text belongs to each case because a multiplexer system is reported in other
    // words than a single panel.
    struct Case {
        const char* example;
        const char* written;
        const char* model;  // what info reports
    };
    // Neighbouring entries are different systems, so each write after the first meets a store that
    // holds another one. Over a pseudo-terminal such a mismatch is refused; the built-in simulator
    // has to take on the new system. The multiplexer in the middle tests the change in both
    // directions.
    const Case cases[] = {
        {"single-m2.vqx", kWritten, "VQ-M2"},
        {"single-s1.vqx", kWritten, "VQ-S1"},
        {"multi-panel.vqx", kWrittenMulti, "Multiplexer"},
        {"single-m1l.vqx", kWritten, "VQ-M1L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const std::string project = kExamples + c.example;
        const CliResult write = cli_.Run({"--port", "sim", "write", project});
        ASSERT_EQ(write.code, 0) << write.err;
        EXPECT_EQ(write.err, c.written);
        const CliResult info = cli_.Run({"--port", "sim", "info"});
        ASSERT_EQ(info.code, 0) << info.err;
        EXPECT_THAT(info.out, HasSubstr(c.model));
        const CliResult verify = cli_.Run({"--port", "sim", "verify", project});
        EXPECT_EQ(verify.code, 0) << verify.err << verify.out;
        const std::string back = folder_.File(std::string("back-") + c.example);
        const CliResult read = cli_.Run({"--port", "sim", "read", back});
        EXPECT_EQ(read.code, 0) << read.err;
        // The summary after its first line, which names the file.
        const auto summary = [this](const std::string& path) {
            const std::string out = cli_.Run({"show", path}).out;
            // One is added to step over the line end. Output without a line end would come back
            // whole, since npos + 1 is 0, and the comparison would then show it.
            return out.substr(out.find('\n') + 1);
        };
        EXPECT_EQ(summary(back), summary(project));
    }
    // A clear keeps the system what it is: the multiplexer system is cleared port by port.
    ASSERT_EQ(cli_.Run({"--port", "sim", "write", kExamples + "multi-panel.vqx"}).code, 0);
    // The loop ended with a single panel in the store, which is why the multiplexer project was
    // written once more before this clear.
    const CliResult cleared = cli_.Run({"--yes", "--port", "sim", "clear", "--multi"});
    EXPECT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_THAT(cli_.Run({"--port", "sim", "info"}).out, HasSubstr("Multiplexer"));
}

TEST_F(DeviceCommandsTest, AForcedSpeedIsTheSpeedOfEveryExchange) {
    // A panel listens at 9600 baud only, a multiplexer at 38400 only.
    const std::string panel = StartSim({"--model", "1"});
    const std::string project = kExamples + "single-m1.vqx";
    ASSERT_EQ(cli_.Run({"--port", panel, "write", project}).code, 0);
    // Marks where the log ends after the write at the normal speed. The check further down looks
    // only at what was added later, so the panel's answers to this write do not disturb it.
    const std::size_t written = ReadWhole(folder_.File("sim.log")).size();
    const std::string out = folder_.File("read.vqx");
    EXPECT_EQ(cli_.Run({"--baud", "38400", "--port", panel, "read", out}).code, 1);
    // A read that fails must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(cli_.Run({"--baud", "38400", "--port", panel, "verify", project}).code, 1);
    sim_.Stop();
    // Nothing was sent at the panel's own speed.
    const std::string after = ReadWhole(folder_.File("sim.log")).substr(written);
    // Two checks that need each other: the ignored bytes prove that something was sent at the
    // forced speed, and the absence of "panel: " shows that the program did not go on to try 9600
    // by itself.
    EXPECT_THAT(after, HasSubstr("bytes at 38400 baud ignored"));
    EXPECT_THAT(after, Not(HasSubstr("panel: "))) << after;

    const std::string mux = StartSim({"--mux", "2=1"});
    // Without --baud, info reaches a panel and a multiplexer alike. Forced to 9600 it must fail
    // here and not move on to 38400, where this device would answer.
    const CliResult slow = cli_.Run({"--baud", "9600", "--port", mux, "info"});
    EXPECT_EQ(slow.code, 1) << slow.out;
    EXPECT_THAT(slow.out, IsEmpty());
    const CliResult own = cli_.Run({"--baud", "38400", "--port", mux, "info"});
    EXPECT_EQ(own.code, 0) << own.err;
    EXPECT_THAT(own.out, HasSubstr("Scribon Model:\tMultiplexer\n"));
}

TEST_F(DeviceCommandsTest, TheSimulatorTakesARevisionOnlyAsLetterAndNumber) {
    // The first element spells out its type because the loop needs it to deduce the list's element
    // type; the second is a bare brace list, which gives nothing to deduce from. A value such as
    // "A.2" would have the accepted form.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--revision", "3.1"}, {"--mux", "1=1", "--mux-revision", "3.1"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const std::string log = folder_.File("refused.log");
        // A simulator that started after all serves until it is stopped.
        const std::string tty = sim_.Start(args, log);
        EXPECT_EQ(tty, "");
        // A refused start is waited for and gives its exit code, 2. If the simulator did start,
        // Stop ends it, so that the test fails instead of waiting without end.
        EXPECT_EQ(tty.empty() ? sim_.Wait() : sim_.Stop(), 2);
        EXPECT_THAT(ReadWhole(log), HasSubstr("revision: \"3.1\" is not LETTER.NUMBER"));
    }
}

TEST_F(DeviceCommandsTest, InfoIsOneKeyAndValueALine) {
    const std::string mux = StartSim({"--mux", "2=1"});
    // Covers both kinds of device: a fresh built-in panel without a driver, and a multiplexer.
    // Both have to give the same number of keys.
    for (const std::string& port : {std::string("sim"), mux}) {
        SCOPED_TRACE(port);
        const CliResult info = cli_.Run({"--port", port, "info"});
        ASSERT_EQ(info.code, 0) << info.err;
        std::istringstream lines(info.out);
        std::set<std::string> keys;
        for (std::string line; std::getline(lines, line);) {
            SCOPED_TRACE(line);
            // Exactly one tab makes the split into key and value unambiguous for a script. A value
            // holding a tab or a line break of its own would fail here.
            ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 1);
            // insert reports false in second when the key is already in the set, which is how a
            // repeated key is noticed.
            EXPECT_TRUE(keys.insert(line.substr(0, line.find('\t'))).second) << "a key given twice";
        }
        EXPECT_EQ(keys.size(), 6u);
    }
    // A value of several lines keeps its text, joined with "; ".
    EXPECT_THAT(
        cli_.Run({"--port", "sim", "info"}).out,
        HasSubstr("Panel Attributes:\t  * 2 x 20 LCD or VFD with 5 user defined  buttons and LED's; * "
                  "Scroll data entry; * Built in Menu System; * EMI filtered Power Supply to reduce "
                  "communication problems\n"));
}

// A store file made empty beforehand (touch, mktemp) holds a fresh device.
TEST_F(DeviceCommandsTest, AnEmptySimulatorStoreIsAFreshDevice) {
    // The same name that CliProcess passes in VQ_SIM_STORE, so the info command uses this file
    // without being given an option.
    const std::string store = folder_.File("sim.store");
    WriteWhole(store, "");
    const CliResult info = cli_.Run({"--port", "sim", "info"});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_THAT(info.out, HasSubstr("Plc Driver:\tNo driver available on panel.\n"));
    const std::string other = folder_.File("other.store");
    WriteWhole(other, "");
    // The environment still names sim.store, so finding the new content in the other file shows
    // that --sim-store goes before the variable.
    const CliResult write =
        cli_.Run({"--sim-store", other, "--port", "sim", "write", kExamples + "single-m1.vqx"});
    EXPECT_EQ(write.code, 0) << write.err;
    // rfind with position 0 can match at the very start only, so this tests that the file begins
    // with the header line.
    EXPECT_EQ(ReadWhole(other).rfind("vqscribon-sim store 1\n", 0), 0u);
}

TEST_F(DeviceCommandsTest, ADamagedSimulatorMemoryIsReportedAndLeftAlone) {
    const std::string store = folder_.File("sim.store");
    // Content without the store's header line, unlike the empty file, which is taken as a fresh
    // device.
    WriteWhole(store, "not a store\n");
    const CliResult info = cli_.Run({"--port", "sim", "info"});
    EXPECT_EQ(info.code, 1);
    EXPECT_THAT(info.err, HasSubstr("The memory of the built-in simulator could not be read.\n"));
    EXPECT_THAT(info.err, HasSubstr("Error C003: Error opening port\n"));
    // The file must be byte for byte what it was: a path given by mistake may name something that
    // is not a store at all.
    EXPECT_EQ(ReadWhole(store), "not a store\n");
}

TEST_F(DeviceCommandsTest, WrongModelStopsTheWriteWithItsPort) {
    const std::string tty = StartSim({"--model", "4"});
    const CliResult direct = cli_.Run({"--port", tty, "write", kExamples + "single-m1.vqx"});
    EXPECT_EQ(direct.code, 1);
    EXPECT_EQ(direct.err,
              "ERROR On COM Port. Error C001: The panel connected to the PC is different from the configured "
              "one\n");
    sim_.Stop();

    // Port 2 has the model the project wants, port 5 has model 1 where the project has model 4.
    // The message must therefore name port 5, not the first panel port.
    const std::string mux = StartSim({"--mux", "2=1,5=1"});
    const CliResult behind = cli_.Run({"--port", mux, "write", kExamples + "multi-panel.vqx"});
    EXPECT_EQ(behind.code, 1);
    EXPECT_EQ(
        behind.err,
        "ERROR On Port 5. The panel connected to the multiplexer is different from the configured one. \n");
}

TEST_F(DeviceCommandsTest, OlderFirmwareIsRefusedWithTheFirmwareFolder) {
    // The model is the right one for the project, so the refusal can come from the revision alone.
    // The expected text contains the staged folder, because the program points the user to the
    // firmware of its own installation.
    const std::string tty = StartSim({"--model", "1", "--revision", "A.2"});
    const CliResult write = cli_.Run({"--port", tty, "write", kExamples + "single-m1.vqx"});
    EXPECT_EQ(write.code, 1);
    EXPECT_EQ(
        write.err,
        "The panel has an older version of the firmware (A.2) which is not compatible \nwith this program "
        "loader.  Some of the latest panel features may not be \navailable in this firmware. The latest "
        "firmware is available in directory:\n" +
            kStage +
            "/Firmware/  \nPlease use Panel->Upgrade Firmware option to upload new firmware to the panel.\n");
}

TEST_F(DeviceCommandsTest, NoAnswerIsATimeOut) {
    // A terminal with nobody at its other end.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string silent = ptsname(master);
    const CliResult write = cli_.Run({"--port", silent, "write", kExamples + "single-m1.vqx"});
    // Closed only after the run. While the master is open the other side can be opened and written
    // to and merely stays silent; with the master closed the program would meet an input/output
    // error instead of a time-out.
    close(master);
    EXPECT_EQ(write.code, 1);
    EXPECT_EQ(write.err, kTimeOut);
}

// The program's own text, and on the next line why and what to do about it; a file that
// opens but is no terminal cannot be set up as a line.
TEST_F(DeviceCommandsTest, APortThatCannotBeOpenedSaysWhy) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    const std::string held = pty.Path();
    // Held as a link holds its port: locked by this test's process, and not handed on to
    // the program it starts.
    ASSERT_EQ(flock(pty.Slave(), LOCK_EX | LOCK_NB), 0);
    // A lock from flock belongs to the open file, which a started program would share through an
    // inherited descriptor. Closing both on exec leaves this process as the one holder, the one
    // the expected message names.
    for (const int fd : {pty.Master(), pty.Slave()}) ASSERT_EQ(fcntl(fd, F_SETFD, FD_CLOEXEC), 0);
    // The kernel's own short name for this process, cut to 15 characters. It is read here and not
    // written out, so the test does not depend on how its executable is called.
    std::string self;
    std::getline(std::ifstream("/proc/self/comm"), self);

    const std::string missing = folder_.File("no-such-tty");
    // Two ports that cannot be opened give C003, and two files that open but are no terminal give
    // C004. The reason for the missing device is built at run time, because it depends on the
    // serial devices this machine lists.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "Error C003: Error opening port\n" +
                      SerialOpenReason::NoSuchDevice(missing, SerialPort::ListDevices()) + "\n"},
        {held, "Error C003: Error opening port\nThe device " + held + " is busy: in use by process " +
                   std::to_string(getpid()) + " (" + self + ").\n"},
        {"/dev/null",
         "Error C004: Error in setting communication attributes\n/dev/null is not a serial device\n"},
        {kExamples + "single-m1.vqx", "Error C004: Error in setting communication attributes\n" + kExamples +
                                          "single-m1.vqx is not a serial device\n"},
    };
    for (const auto& [port, text] : cases) {
        SCOPED_TRACE(port);
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"info"}, {"write", kExamples + "single-m1.vqx"}}) {
            std::vector<std::string> args = {"--port", port};
            args.insert(args.end(), command.begin(), command.end());
            const CliResult r = cli_.Run(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err, text);
        }
    }
}

TEST_F(DeviceCommandsTest, MissingDriverImageStopsBeforeThePanelIsContacted) {
    // An installation without its driver folder.
    const std::string install = folder_.File("install");
    std::filesystem::create_directories(install);
    // Everything the program needs to start and to load the project is copied, so the missing
    // driver folder is the first thing it runs into.
    for (const char* item :
         {"bin", "dll", "Relvox.dll", "Sarvel.dll", "VQSeriesText_Sarvel.dll", "libvqplatform.so"}) {
        std::filesystem::copy(kStage + "/" + item, install + "/" + item,
                              std::filesystem::copy_options::recursive);
    }
    const std::string tty = StartSim({"--model", "1"});
    const CliResult write =
        cli_.Run({"--install-dir", install, "--port", tty, "write", kExamples + "single-m1.vqx"});
    EXPECT_EQ(write.code, 1);
    EXPECT_EQ(write.err, install + "/driver/Brisco.plx: No such file or directory\n");
    EXPECT_THAT(SwitchedPorts(), IsEmpty());
    // The call above has stopped the simulator, so the log is complete by now. Neither a port
    // switch nor a StatusId entry may be in it: the missing file has to be noticed before the
    // first exchange, while the panel still holds its old program.
    EXPECT_EQ(ReadWhole(folder_.File("sim.log")).find("StatusId"), std::string::npos)
        << ReadWhole(folder_.File("sim.log"));
}

TEST_F(DeviceCommandsTest, ReadOfAPanelWhosePlcIsNotInstalled) {
    // The simulated panel reports a driver that no installed PLC library matches. The 99 and the 9
    // come back in the message as manufacturer and model ID.
    const std::string tty = StartSim({"--model", "1", "--driver", "99:9:A"});
    const std::string out = folder_.File("read.vqx");
    const CliResult read = cli_.Run({"--port", tty, "read", out});
    EXPECT_EQ(read.code, 1);
    EXPECT_THAT(read.err,
                HasSubstr("ERROR On COM Port. Error P007: PLC dll for this PLC (Manufacturer ID : 99, "
                          "Model ID : 9)\nnot found in this system\n"));
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(DeviceCommandsTest, AProjectWithoutLocalMessagesIsNotWritten) {
    // The one local entry of an example made a PLC message: its record loses the folder and
    // level lines.
    std::string text = ReadWhole(kExamples + "single-m2.vqx");
    const auto entry = text.find("\r\nTarget ");
    ASSERT_NE(entry, std::string::npos);
    // Position of the line after the "Target" line: entry + 2 steps over the line end before the
    // text, and the last + 2 over the one that closes it.
    const auto flags = text.find("\r\n", entry + 2) + 2;
    // Three lines of three characters, nine in all. The replacement is the single line "1", so the
    // record becomes two lines shorter. The check keeps a changed example from being damaged
    // without notice.
    ASSERT_EQ(text.substr(flags, 9), "0\r\n0\r\n0\r\n");
    text.replace(flags, 9, "1\r\n");
    const std::string path = folder_.File("no-local.vqx");
    WriteWhole(path, text);
    const CliResult shown = cli_.Run({"show", path});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // Makes sure that the edited file still loads and has lost its only local message. Otherwise
    // the write could be refused for another reason than the one tested.
    ASSERT_THAT(shown.out, HasSubstr("Messages: 4 (4 PLC, 0 local)"));
    const CliResult write = cli_.Run({"--port", "sim", "write", path});
    EXPECT_EQ(write.code, 1);
    EXPECT_EQ(
        write.err,
        "Panel program can not be uploaded as it has incomplete data. \nThe following items have not been "
        "configured:\n\nNo Local Messages configured\n");
}

TEST_F(DeviceCommandsTest, PanelAndMultiplexerFirmware) {
    const std::string tty = StartSim({"--mux", "2=1,5=4"});
    // Must fit the panel behind port 5, which the simulator has as model 4.
    const std::string panelFirmware = kStage + "/Firmware/panel-model4.hex";
    const char* const caution =
        "Loading the firmware will replace the current firmware in the panel and the user program in the "
        "panel will be "
        "lost when the firmware is updated. Press OK to continue.\n";

    const CliResult unanswered =
        cli_.Run({"--port", tty, "firmware", panelFirmware, "--multi", "--panel-port", "5"});
    EXPECT_EQ(unanswered.code, 1);
    EXPECT_THAT(unanswered.err, HasSubstr(caution));

    const CliResult panel =
        cli_.Run({"--yes", "--port", tty, "firmware", panelFirmware, "--multi", "--panel-port", "5"});
    EXPECT_EQ(panel.code, 0) << panel.err;
    // Panel and multiplexer firmware end in slightly different words, "Downloading" here and
    // "Download" further down, so the two expected texts cannot share a constant.
    EXPECT_EQ(panel.err, std::string(caution) + "Downloading Completed Successfully\n");

    const CliResult mux =
        cli_.Run({"--yes", "--port", tty, "mux-firmware", kStage + "/Firmware/multiplexer.srec"});
    EXPECT_EQ(mux.code, 0) << mux.err;
    EXPECT_EQ(mux.err, std::string(caution) + "Download Completed Successfully\n");

    const CliResult info = cli_.Run({"--port", tty, "info"});
    EXPECT_THAT(info.out, HasSubstr("Firmware Revision:\tC.1\n"));
}

TEST_F(DeviceCommandsTest, MultiplexerFirmwareThatIsNoSRecordFileIsNamedSo) {
    // Four bytes of image in one S2 record.
    const std::string shortImage = folder_.File("short.srec");
    // The record is well formed, so its size is the only reason to refuse it. The count 08 covers
    // three address bytes, four data bytes and the checksum; the bytes before the checksum add up
    // to 0x341, and BE is the complement of the low byte 41.
    WriteWhole(shortImage, "S208010000DEADBEEFBE\n");
    const std::pair<std::string, std::string> files[] = {
        {kStage + "/Firmware/panel-model4.hex",
         "The firmware file holds no S-records: the multiplexer takes its firmware as Motorola S-records.\n"},
        {shortImage, "The firmware file holds fewer than 50 bytes and cannot be sent to the multiplexer.\n"},
    };
    for (const auto& [file, says] : files) {
        SCOPED_TRACE(file);
        const CliResult r = cli_.Run({"--yes", "--port", "sim", "mux-firmware", file});
        EXPECT_EQ(r.code, 1);
        EXPECT_THAT(r.err, HasSubstr(says));
    }
}

TEST_F(DeviceCommandsTest, ProgressOnATerminalOnly) {
    const std::string project = kExamples + "single-m1.vqx";
    const CliResult plain = cli_.Run({"--port", "sim", "write", project});
    EXPECT_EQ(plain.err, kWritten);

    // The same command as above with stderr on a terminal. Pieces of the progress line are looked
    // for, since it is drawn over itself. Before the final message, \r goes to the start of the
    // line and \033[K erases it.
    const CliResult terminal = cli_.RunOnTerminal({"--port", "sim", "write", project});
    EXPECT_EQ(terminal.code, 0) << terminal.err;
    EXPECT_THAT(terminal.err, HasSubstr("COM Port - VQ-M1/VQ-M1V Panel: Writing Messages. ["));
    EXPECT_THAT(terminal.err, HasSubstr("] 100%"));
    // The line is taken away before the message.
    EXPECT_THAT(terminal.err, HasSubstr("\r\033[KProject has been written to the panel successfully."));

    const CliResult quiet = cli_.RunOnTerminal({"--quiet", "--port", "sim", "write", project});
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_THAT(quiet.err, Not(HasSubstr("%")));
}

// Ctrl-C, and the signals a time limit, a cancelled job or a dropped session send.
class SignalDuringAWriteTest : public DeviceCommandsTest, public testing::WithParamInterface<int> {};

// Sends the signal when the progress line shows that map data is being written, then checks the
// outcome from three sides: the program's text and exit code, the state of the panel, and the
// number of clears in the simulator's log.
TEST_P(SignalDuringAWriteTest, CancelsAndClearsThePanelAgain) {
    // At the speed of the wire the write takes long enough to be interrupted.
    const std::string tty = StartSim({"--model", "1", "--wire-speed"});
    bool sent = false;
    const int signal = GetParam();
    const CliResult write = cli_.RunOnTerminalWatching(
        {"--port", tty, "write", kExamples + "single-m1.vqx"},
        [&sent, signal](pid_t pid, const CliResult& sofar) {
            // The watch gets all the output so far, so once the text has appeared it is found
            // again at each later call. The flag keeps it to one signal.
            if (!sent && sofar.err.find("Writing Map Data.") != std::string::npos) {
                kill(pid, signal);
                sent = true;
            }
        });
    // If the text never appeared, no signal was sent and the checks below would say nothing about
    // cancelling.
    ASSERT_TRUE(sent) << write.err;
    // Collect gives -1 for a process killed by a signal, so a 1 shows that the program caught it
    // and ended by itself.
    EXPECT_EQ(write.code, 1);
    EXPECT_THAT(write.err, HasSubstr("vqscribon-cli: cancelled."));
    EXPECT_THAT(write.err, Not(HasSubstr("Project has been written")));
    // The half-written panel was cleared again: it holds no driver.
    const CliResult info = cli_.Run({"--port", tty, "info"});
    EXPECT_THAT(info.out, HasSubstr("Plc Driver:\tNo driver available on panel.\n"));
    // Once before the messages, once more on the cancel.
    sim_.Stop();
    const std::string log = ReadWhole(folder_.File("sim.log"));
    const std::regex clear("ClrMem");
    EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), clear), std::sregex_iterator()), 2)
        << log;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAWriteTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             // Whatever is neither of the first two is named HangUp. A signal
                             // added to the list needs its own branch, as test names must not
                             // repeat.
                             return info.param == SIGINT    ? "Interrupt"
                                    : info.param == SIGTERM ? "Terminate"
                                                            : "HangUp";
                         });

// A signal in the last moments of a write: whichever wins, the text, the exit code, the
// JSON result and the panel tell the same outcome.
TEST_F(DeviceCommandsTest, ASignalAtTheEndOfAWriteEndsItOneWay) {
    const std::string tty = StartSim({"--model", "1", "--wire-speed"});
    // Three moments, each nearer the end of the write, the last at 100 percent. One simulator
    // serves all three rounds, so a round starts from a panel either written or cleared by the one
    // before.
    for (const char* moment : {"\"current\":\"Writing PLC driver.\"",
                               "\"current\":\"Writing PLC attributes. \"", "\"percent\":100"}) {
        SCOPED_TRACE(moment);
        bool sent = false;
        // With --progress json the progress goes to stdout, so the watch searches sofar.out here
        // and not sofar.err.
        const CliResult write = cli_.RunOnTerminalWatching(
            {"--progress", "json", "--port", tty, "write", kExamples + "single-m1.vqx"},
            [&sent, moment](pid_t pid, const CliResult& sofar) {
                if (!sent && sofar.out.find(moment) != std::string::npos) {
                    kill(pid, SIGTERM);
                    sent = true;
                }
            });
        ASSERT_TRUE(sent) << write.out;
        const bool cancelled = write.err.find("vqscribon-cli: cancelled.") != std::string::npos;
        // On a terminal the lines end in CR LF.
        const bool written =
            write.err.find("Project has been written to the panel successfully.") != std::string::npos;
        // Exactly one of the two texts must be there: both or neither would be a mixed outcome.
        // From here on cancelled decides what the exit code, the JSON result and the panel have to
        // show.
        EXPECT_NE(cancelled, written) << write.err;
        EXPECT_EQ(write.code, cancelled ? 1 : 0) << write.err;
        // Takes the last result object and what follows it, leaving out the progress objects
        // printed before.
        const std::string result = write.out.substr(write.out.rfind("{\"type\":\"result\""));
        EXPECT_THAT(result,
                    HasSubstr(cancelled ? "\"result\":\"failed\",\"exit\":1,\"message\":\"vqscribon-cli: "
                                          "cancelled.\""
                                        : "\"result\":\"success\",\"exit\":0,\"message\":\"Project has "
                                          "been written to the panel successfully.\""));
        // A cancelled write leaves the panel cleared; a finished one leaves it holding its driver.
        const CliResult info = cli_.Run({"--port", tty, "info"});
        EXPECT_EQ(info.out.find("Plc Driver:\tNo driver available on panel.\n") != std::string::npos,
                  cancelled)
            << info.out;
    }
}

// Where the built-in simulator's memory cannot be made, the run says so and why, not that
// another run holds it.
TEST_F(DeviceCommandsTest, ASimulatorStoreThatCannotBeCreatedSaysWhy) {
    // An ordinary file used as a folder in the store's path makes the creation fail with "Not a
    // directory" for root as well, so this part needs no special rights.
    WriteWhole(folder_.File("a-file"), "x");
    const std::string store = folder_.File("a-file/sim.store");
    const std::string says = "vqscribon-cli: the built-in simulator's memory " + store +
                             " cannot be created (" + store + ".lock: Not a directory).\n";
    const CliResult alone = cli_.Run({"--sim-store", store, "--port", "sim", "info"});
    EXPECT_EQ(alone.code, 1);
    EXPECT_EQ(alone.err, says);
    // Not for an ordinary user either, in a folder closed to them (root may write anywhere).
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
    // setpriv gives up root for the user and group 65534, and env -i empties the environment, so
    // the settings paths have to be given again. 2>&1 is needed because popen passes on stdout
    // alone.
    const std::string command =
        "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups env -i "
        "VQ_MACHINE_SETTINGS=/nonexistent/m.ini VQ_USER_SETTINGS=/nonexistent/u.ini " +
        CliProcess::Program() + " --sim-store /vq-sim.store --port sim info 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose returns the command's wait status; anything but 0 means that the program reported a
    // failure.
    EXPECT_NE(pclose(pipe), 0);
    EXPECT_EQ(output,
              "vqscribon-cli: the built-in simulator's memory /vq-sim.store cannot be created "
              "(/vq-sim.store.lock: Permission denied).\n");
}

TEST_F(DeviceCommandsTest, ClearOfAMultiplexerSystemClearsEveryPort) {
    // All five ports have a panel, each of another model, so a port left out or visited twice
    // would show in the order checked below.
    const std::string tty = StartSim({"--mux", "1=1,2=2,3=3,4=4,5=5"});
    const CliResult clear = cli_.Run({"--yes", "--port", tty, "clear", "--multi"});
    EXPECT_EQ(clear.code, 0) << clear.err;
    EXPECT_EQ(clear.err,
              "This command will clear the panel(s). Do you want to continue?\nPanel(s) memory cleared\n");
    EXPECT_THAT(SwitchedPorts(), ElementsAre(0, 1, 2, 3, 4, 5, 0));
    const std::string log = ReadWhole(folder_.File("sim.log"));
    const std::regex clearCommand("ClrMem");
    // With one clear for each of the five ports, one remains for the two visits to port 0.
    EXPECT_EQ(
        std::distance(std::sregex_iterator(log.begin(), log.end(), clearCommand), std::sregex_iterator()), 6)
        << log;
}

TEST_F(DeviceCommandsTest, TraceFileStartsWithTheProgramVersion) {
    const std::string trace = folder_.File("trace.txt");
    ASSERT_EQ(cli_.Run({"--port", "sim", "--trace", trace, "write", kExamples + "single-m1.vqx"}).code, 0);
    const std::string text = ReadWhole(trace);
    // The trace must begin with this line. The version is written out here and once more in the
    // loop below, so both places change with the program's version.
    EXPECT_EQ(text.rfind("-- Program version: 2.2.0\n", 0), 0u) << text.substr(0, 200);
    EXPECT_THAT(text, HasSubstr("I said:\n"));
    EXPECT_THAT(text, HasSubstr("Panel said:\n"));
    // A trace that cannot be written is told about; the write goes on.
    std::filesystem::create_directories(folder_.File("a-folder"));
    for (const auto& [where, reason] :
         {std::pair<std::string, std::string>{folder_.File("no-such-folder/trace.txt"),
                                              "No such file or directory"},
          {folder_.File("a-folder"), "Is a directory"}}) {
        SCOPED_TRACE(where);
        const CliResult untraced =
            cli_.Run({"--port", "sim", "--trace", where, "write", kExamples + "single-m1.vqx"});
        EXPECT_EQ(untraced.code, 0) << untraced.err;
        // The whole of stderr is compared: one warning with the path and the reason, then the
        // normal success text, and the exit code stays 0.
        EXPECT_EQ(untraced.err, "vqscribon-cli: the trace file cannot be written (" + where + ": " + reason +
                                    "); no trace is written.\n" + kWritten);
    }
    // No trace without --trace, and nothing left in the working folder.
    ASSERT_EQ(
        cli_.Run({"--port", "sim", "verify", kExamples + "single-m1.vqx"}, folder_.Path().string()).code, 0);
    // The verify above ran with the temporary folder as its working folder, so a trace written
    // there by default would be found.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Read.txt")));
    // Every device command traces, the short ones too.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"info"}, {"verify", kExamples + "single-m1.vqx"}, {"--yes", "clear"}}) {
        SCOPED_TRACE(command.back());
        // Removed before each command, so that the text read afterwards cannot be left over from
        // the one before.
        std::filesystem::remove(trace);
        std::vector<std::string> args = {"--port", "sim", "--trace", trace};
        // The command's words follow the global options, and the --yes of the clear is one more of
        // those. The clear is the last command in the list because the verify before it still
        // needs the project on the device.
        args.insert(args.end(), command.begin(), command.end());
        const CliResult r = cli_.Run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        const std::string traced = ReadWhole(trace);
        EXPECT_EQ(traced.rfind("-- Program version: 2.2.0\n", 0), 0u) << traced.substr(0, 200);
        EXPECT_THAT(traced, HasSubstr("I said:\naa 06 10 01 "));
        EXPECT_THAT(traced, HasSubstr("Panel said:\naa "));
    }
}

}  // namespace
}  // namespace vq::test
