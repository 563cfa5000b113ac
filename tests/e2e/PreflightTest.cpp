// A project holding what the panel cannot hold, through the staged programs: check lists
// every such value, and write sends nothing to a vqscribon-sim on a pseudo-terminal (its
// log of answered commands stays empty), on one port or on several.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "../sim/SimProcess.h"
#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The macro is a string literal, so the path is fixed when the test is built and does not depend
// on the folder the test runs in.
const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";
const char* const kRefused = "Panel program can not be uploaded as the panel cannot hold some of its values.";
const char* const kInvalidFile = "Error Z002: You are trying to read from an invalid file";

// One line of single-m1.vqx replaced: PLC messages 1, 2, 5, then the local entries
// Setup (a folder, 256), Setpoint (255), Flow (254), Plant A (253); first local number 6.
struct InvalidValue {
    const char* name;
    int line;  // 1-based
    const char* was;
    const char* now;
    const char* finding;  // what check lists and write prints; empty: the file is refused
};

// Each case breaks one line only, so the finding can come from nothing else. Positions count from
// 1: in "COST \xA3 HIGH" the byte 0xA3 is the sixth character, and the space after it also ends
// the hex escape. 2147483648 is one more than a signed 32-bit number holds, so the finding names
// it as -2147483648.
const InvalidValue kInvalidValues[] = {
    {"data_item_code_in_text", 42, "ALARM: HIGH TEMP", "COST \xA3 HIGH",
     "Port 1, message 5: character 0xA3 at position 6 cannot be shown"},
    {"text_too_long", 42, "ALARM: HIGH TEMP", "ALARM: HIGH TEMP NOW!!",
     "Port 1, message 5: text has 22 characters, the panel holds 20"},
    {"level_257", 79, "1", "257", "Port 1, local message 254: level is 257, the panel holds 0 to 3"},
    {"duplicate_number", 41, "5", "2", "Port 1: messages 2 and 2 share a number"},
    {"plc_number_among_local", 7, "6", "5",
     "Port 1, message 5: number is at or above the first local message number 5"},
    {"first_local_minus_one", 7, "6", "-1",
     "Port 1: first local message number is -1, the panel holds 1 to 256"},
    {"led_code", 98, "0", "3", "Port 1, LED 3: mode is 3, the panel holds 0 to 2"},
    {"button_code", 99, "0", "7", "Port 1, F3: action is 7, the panel holds 0 to 2"},
    {"folder_flag", 50, "1", "2147483648",
     "Port 1, local message 256: folder flag is -2147483648, the panel holds 0 or 1"},
    // The record holds bytes: the reader refuses the file, so nothing is written either.
    {"attribute_byte_300", 140, "0", "300", ""},
};

// Both tests run once per table entry. Invalid() builds the broken project, and the two tests hand
// it to check and to write, which have to report the same finding text.
class PreflightTest : public testing::TestWithParam<InvalidValue> {
protected:
    PreflightTest() : cli_(folder_.Path()) {}

    // The example with the case's line replaced, in the test's folder.
    std::string Invalid(const InvalidValue& value) {
        // The example has CRLF line ends. getline removes only the "\n", so the comparison and the
        // replacement both carry the "\r" themselves.
        std::istringstream in(ReadWhole(kExamples + "single-m1.vqx"));
        std::string text;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (n == value.line) {
                // The line is compared before it is replaced: if the example gains or loses a
                // line, this fails instead of the case silently breaking another field. It is an
                // EXPECT because the ASSERT macros cannot be used in a function that returns a
                // value.
                EXPECT_EQ(line, std::string(value.was) + "\r") << "single-m1.vqx line " << n << " changed";
                line = std::string(value.now) + "\r";
            }
            text += line + "\n";
        }
        const std::string path = folder_.File(std::string(value.name) + ".vqx");
        WriteWhole(path, text);
        return path;
    }

    // Must stay declared before cli_, whose constructor takes this folder's path.
    TempFolder folder_;
    CliProcess cli_;
};

TEST_P(PreflightTest, CheckListsTheValue) {
    const InvalidValue& value = GetParam();
    const CliResult check = cli_.Run({"check", Invalid(value)});
    EXPECT_EQ(check.code, 1);
    if (*value.finding != '\0') {
        // The "\n" pins the end of the finding, so a longer text that merely starts the same way
        // does not match.
        EXPECT_THAT(check.out, HasSubstr(std::string(value.finding) + "\n")) << check.err;
        EXPECT_THAT(check.out, Not(HasSubstr("Every PLC address")));
    } else {
        // A file the reader refuses gets no list of findings on stdout; the error is on stderr.
        EXPECT_THAT(check.err, HasSubstr(kInvalidFile));
    }
}

TEST_P(PreflightTest, WriteSendsNothing) {
    const InvalidValue& value = GetParam();
    SimProcess sim;
    const std::string log = folder_.File("sim.log");
    const std::string tty = sim.Start({}, log);
    ASSERT_FALSE(tty.empty());
    const CliResult write = cli_.Run({"--port", tty, "write", Invalid(value)});
    EXPECT_EQ(write.code, 1);
    if (*value.finding != '\0') {
        EXPECT_THAT(write.err, HasSubstr(std::string(kRefused) + "\n"));
        // write prints the findings on stderr, where check lists them on stdout.
        EXPECT_THAT(write.err, HasSubstr(std::string(value.finding) + "\n"));
    } else {
        EXPECT_THAT(write.err, HasSubstr(kInvalidFile));
    }
    EXPECT_THAT(write.err, Not(HasSubstr("successfully")));
    // The simulator is stopped before its log is read, so no answer can be logged after the look.
    sim.Stop();
    EXPECT_THAT(ReadWhole(log), IsEmpty()) << "the simulator answered a command";
}

// The case's name becomes part of the test's name, as in
// InvalidValues/PreflightTest.WriteSendsNothing/level_257. GoogleTest wants these names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(InvalidValues, PreflightTest, testing::ValuesIn(kInvalidValues),
                         [](const testing::TestParamInfo<InvalidValue>& info) { return info.param.name; });

TEST(PreflightOnSeveralPorts, TheCheckRunsOnceAndNoPortIsWritten) {
    TempFolder folder;
    CliProcess cli(folder.Path());
    SimProcess first;
    SimProcess second;
    const std::string firstTty = first.Start({}, folder.File("first.log"));
    const std::string secondTty = second.Start({}, folder.File("second.log"));
    ASSERT_FALSE(firstTty.empty());
    ASSERT_FALSE(secondTty.empty());
    std::string text = ReadWhole(kExamples + "single-m1.vqx");
    // The line ends on both sides make this match a whole line and not a part of a longer one. The
    // ASSERT below is needed because replace() throws when it is given npos as the position.
    const std::string alarm = "\r\nALARM: HIGH TEMP\r\n";
    ASSERT_NE(text.find(alarm), std::string::npos);
    text.replace(text.find(alarm), alarm.size(), "\r\nALARM: HIGH TEMP NOW!!\r\n");
    const std::string project = folder.File("long.vqx");
    WriteWhole(project, text);

    const CliResult write = cli.Run({"--port", firstTty, "--port", secondTty, "write", project});
    EXPECT_EQ(write.code, 1);
    const std::string finding = "Port 1, message 5: text has 22 characters, the panel holds 20\n";
    // The second search starts one character after the first hit, so it can only find another
    // copy. One copy for two ports shows that the project is checked once, before the work is
    // split by port.
    const auto at = write.err.find(finding);
    ASSERT_NE(at, std::string::npos) << write.err;
    EXPECT_EQ(write.err.find(finding, at + 1), std::string::npos) << "said once, not per port";
    first.Stop();
    second.Stop();
    EXPECT_THAT(ReadWhole(folder.File("first.log")), IsEmpty());
    EXPECT_THAT(ReadWhole(folder.File("second.log")), IsEmpty());
}

}  // namespace
}  // namespace vq::test
