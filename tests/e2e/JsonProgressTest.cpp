// --progress json as a production line's script meets it: the staged program against
// vqscribon-sim over a pseudo-terminal writes only JSON lines on stdout, one per change of
// the progress window, and a last line with the result, the exit code and the exact
// message; what info and verify print otherwise moves into that line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "../cli/JsonCheck.h"
#include "../sim/SimProcess.h"
#include "CliProcess.h"
#include "TVQJsonWriter.h"

namespace vq::test {
namespace {

using testing::HasSubstr;

const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

// The lines, the result's time left out (it is the clock's).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Matches only at the end of a line and puts the closing brace back:
        // {"exit":0,"seconds":1.5} becomes {"exit":0}. Lines without a time pass unchanged, so
        // plain output can go through here as well.
        lines.push_back(std::regex_replace(line, std::regex(",\"seconds\":[0-9.]+\\}$"), "}"));
    }
    return lines;
}

// Starts the simulator and the program as the device command tests do, and adds a common check for
// the form of stdout.
class JsonProgressTest : public testing::Test {
protected:
    // cli_ takes its path from folder_, which therefore has to be declared before it.
    JsonProgressTest() : cli_(folder_.Path()) {}
    std::string StartSim(const std::vector<std::string>& args) {
        const std::string tty = sim_.Start(args, folder_.File("sim.log"));
        EXPECT_FALSE(tty.empty());
        return tty;
    }
    // Every line of stdout is one JSON object, and the last is the result.
    static void ExpectOnlyJsonLines(const CliResult& r) {
        const std::vector<std::string> lines = Lines(r.out);
        // Guards the call of back() below. A failed ASSERT leaves this helper only; the calling
        // test goes on.
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_TRUE(JsonCheck::IsValue(line)) << line;
            // "type" must be the first key of each object, so a script can tell the kinds of line
            // apart by their beginning.
            EXPECT_EQ(line.rfind("{\"type\":\"", 0), 0u) << line;
        }
        EXPECT_EQ(lines.back().rfind("{\"type\":\"result\",", 0), 0u) << lines.back();
    }

    TempFolder folder_;
    CliProcess cli_;
    SimProcess sim_;
};

TEST_F(JsonProgressTest, AWriteTellsEveryStepAndEndsWithItsResult) {
    const std::string tty = StartSim({"--model", "4"});
    const CliResult write =
        cli_.Run({"--port", tty, "--progress", "json", "write", kExamples + "single-m2.vqx"});
    EXPECT_EQ(write.code, 0) << write.err;
    // The messages stay where they are without json.
    EXPECT_EQ(write.err, "Project has been written to the panel successfully.\n");
    ExpectOnlyJsonLines(write);
    const std::vector<std::string> lines = Lines(write.out);
    // The first line already tells what is going on, before any step or percentage.
    EXPECT_EQ(lines.front(), "{\"type\":\"title\",\"title\":\"Writing to Panel\"}");
    EXPECT_THAT(write.out, HasSubstr("{\"type\":\"title\",\"title\":\"COM Port - VQ-M2 Panel\"}\n"));
    EXPECT_THAT(write.out, HasSubstr("{\"type\":\"percent\",\"percent\":100,\"text\":\"100%\"}\n"));
    // The last label ends in a space. Since the closing quote and a comma must follow, a label has
    // to match completely, not just in its beginning.
    for (const char* label :
         {"Clearing Memory.", "Writing Messages.", "Writing Map Data.", "Writing system attributes.",
          "Writing PLC driver.", "Writing PLC attributes. "}) {
        EXPECT_THAT(write.out,
                    HasSubstr("{\"type\":\"step\",\"current\":" + TVQJsonWriter::Quote(label) + ","))
            << label;
    }
    // The percentage only grows, and each value is told once.
    int last = -1;
    for (const std::string& line : lines) {
        if (line.rfind("{\"type\":\"percent\",", 0) != 0) continue;
        // Searching with the colon skips the "percent" that is the value of "type". The 10 is the
        // length of the key with its quotes and colon, so for "percent":100 the number read is
        // 100; stoi stops at the comma.
        const int percent = std::stoi(line.substr(line.find("\"percent\":") + 10));
        // Strictly greater, so a repeated value fails just as a falling one does.
        EXPECT_GT(percent, last) << line;
        last = percent;
    }
    EXPECT_EQ(
        lines.back(),
        "{\"type\":\"result\",\"result\":\"success\",\"exit\":0,\"message\":\"Project has been written to "
        "the panel successfully.\",\"messages\":[\"Project has been written to the panel successfully.\"]}");
}

TEST_F(JsonProgressTest, InfoAndVerifyCarryWhatTheyPrintOtherwiseInTheResult) {
    const std::string tty = StartSim({"--model", "1"});
    ASSERT_EQ(cli_.Run({"--port", tty, "--quiet", "write", kExamples + "single-m1.vqx"}).code, 0);

    // The plain output serves as the expected value for the json run, so the two forms cannot
    // drift apart unnoticed.
    const CliResult plainInfo = cli_.Run({"--port", tty, "info"});
    const CliResult info = cli_.Run({"--port", tty, "--progress", "json", "info"});
    EXPECT_EQ(info.code, 0);
    ExpectOnlyJsonLines(info);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& line : Lines(plainInfo.out)) {
        // Split at the first tab into key and value, which relies on info printing one pair on
        // each line.
        fields.emplace_back(line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1));
    }
    ASSERT_FALSE(fields.empty());
    // Info has no closing message, so both message fields are present but empty. The writer's text
    // loses its opening brace through substr(1) and forms the tail of the expected object.
    EXPECT_EQ(Lines(info.out).back(),
              "{\"type\":\"result\",\"result\":\"success\",\"exit\":0,\"message\":\"\","
              "\"messages\":[]," +
                  TVQJsonWriter().Add("information", fields).Text().substr(1));

    // A project that differs in one text: exit 3, the lines verify prints as a list.
    std::string text = ReadWhole(kExamples + "single-m1.vqx");
    const auto at = text.find("ALARM: HIGH TEMP");
    ASSERT_NE(at, std::string::npos);
    // 16 is the length of the replaced text. The new one brings quotes and a byte above 0x7F into
    // the difference list, neither of which may stand unescaped or unconverted in a JSON string.
    text.replace(at, 16, "ALARM: \"LOW\" \xB0");
    const std::string changed = folder_.File("changed.vqx");
    WriteWhole(changed, text);
    const CliResult plainVerify = cli_.Run({"--port", tty, "verify", changed});
    ASSERT_EQ(plainVerify.code, 3) << plainVerify.err;
    const CliResult verify = cli_.Run({"--port", tty, "--progress", "json", "verify", changed});
    EXPECT_EQ(verify.code, 3);
    // The json option must not change what stderr says.
    EXPECT_EQ(verify.err, plainVerify.err);
    ExpectOnlyJsonLines(verify);
    const std::string result = Lines(verify.out).back();
    EXPECT_THAT(result,
                HasSubstr("\"result\":\"different\",\"exit\":3,\"message\":\"Project file on PC is different "
                          "from\\nproject loaded in the panel\","));
    // The fragment keeps its closing brace, so the differences have to be the last field once the
    // time is taken out.
    EXPECT_THAT(result,
                HasSubstr(TVQJsonWriter().Add("differences", Lines(plainVerify.out)).Text().substr(1)));

    const CliResult same =
        cli_.Run({"--port", tty, "--progress", "json", "verify", kExamples + "single-m1.vqx"});
    EXPECT_EQ(same.code, 0);
    // A match still carries the list, empty, so a script can read the field without asking first
    // whether it exists.
    EXPECT_THAT(Lines(same.out).back(), HasSubstr(",\"differences\":[]}"));
}

TEST_F(JsonProgressTest, AFailureAndAUsageErrorEndWithTheirMessageAndExitCode) {
    const std::string missing = folder_.File("no-such-tty");
    const CliResult failed =
        cli_.Run({"--port", missing, "--progress", "json", "write", kExamples + "single-m1.vqx"});
    EXPECT_EQ(failed.code, 1);
    ExpectOnlyJsonLines(failed);
    // The expected message is stderr without its last line end; a line end inside the text stays
    // and is escaped by the writer. Taking the last character off needs stderr to be non-empty.
    std::string shown = failed.err;
    shown.pop_back();
    // A single failure appears twice, as the message and as the one entry of the list.
    EXPECT_EQ(Lines(failed.out).back(), TVQJsonWriter()
                                            .Add("type", "result")
                                            .Add("result", "failed")
                                            .Add("exit", 1)
                                            .Add("message", shown)
                                            .Add("messages", std::vector<std::string>{shown})
                                            .Text());

    // A command that does not take the option, a missing project and an unknown option. The last
    // case also uses the spelling with "=" and shows that json is in force although a later
    // argument is wrong.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--progress", "json", "show", kExamples + "single-m1.vqx"},
          {"--progress", "json", "write"},
          {"--progress=json", "--bogus", "info"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliResult usage = cli_.Run(args);
        EXPECT_EQ(usage.code, 2);
        // Even a command line that is refused must keep stdout to JSON lines, so a script needs no
        // second way to read errors.
        ExpectOnlyJsonLines(usage);
        EXPECT_THAT(Lines(usage.out).back(), HasSubstr("\"result\":\"usage\",\"exit\":2,"));
    }
}

}  // namespace
}  // namespace vq::test
