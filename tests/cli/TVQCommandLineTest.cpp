/*
 * Runs TVQCommandLine::Parse on made-up command lines and checks the exit code, the options filled
 * in and the text put out. The Parse helper turns a list of words into argc and argv. An accepted
 * command gives kContinue, while help ends with kExitSuccess and a wrong line with kExitUsage,
 * both leaving text in output. Expected file names pass through Absolute first, and HelpLines cuts
 * a help text into its option lines so that each can be checked.
 */
#include "TVQCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TVQExitCode.h"

namespace vq {
namespace {

using Command = TVQCliOptions::Command;

// The options hold every file as an absolute path.
std::string Absolute(const std::string& path) {
    // An empty name means that no file was given and must stay empty, as joining it would give the
    // current folder. The path is normalised as text, so a.vqx need not exist.
    return path.empty() ? path : (std::filesystem::current_path() / path).lexically_normal().string();
}

int Parse(std::vector<std::string> args, TVQCliOptions& options, std::string& output) {
    // The program name goes in before the pointers are taken, because an insert moves the strings
    // and would leave earlier c_str() pointers dangling.
    args.insert(args.begin(), "vqscribon-cli");
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    return TVQCommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, output);
}

TEST(TVQCommandLineTest, EachCommandWithItsArguments) {
    struct Case {
        std::vector<std::string> args;
        Command command;
        std::string file;
        std::string output;
        // 0 when the line names no panel port; a typed 0 is refused for addresses, as the usage
        // errors below show.
        int panelPort;
    };
    const Case cases[] = {
        {{"plcs"}, Command::Plcs, "", "", 0},
        {{"show", "a.vqx"}, Command::Show, "a.vqx", "", 0},
        {{"resave", "a.vqx"}, Command::Resave, "a.vqx", "", 0},
        {{"resave", "a.vqx", "-o", "b.vqx"}, Command::Resave, "a.vqx", "b.vqx", 0},
        {{"check", "a.vqx"}, Command::Check, "a.vqx", "", 0},
        {{"export", "a.vqx", "--panel-port", "4", "-o", "p4.vqx"}, Command::Export, "a.vqx", "p4.vqx", 4},
        {{"addresses", "a.vqx"}, Command::Addresses, "a.vqx", "", 0},
        {{"addresses", "a.vqx", "--panel-port", "2"}, Command::Addresses, "a.vqx", "", 2},
        {{"info"}, Command::Info, "", "", 0},
        {{"write", "a.vqx"}, Command::Write, "a.vqx", "", 0},
        {{"read", "out.vqx"}, Command::Read, "out.vqx", "", 0},
        {{"verify", "a.vqx"}, Command::Verify, "a.vqx", "", 0},
        {{"clear"}, Command::Clear, "", "", 0},
        {{"firmware", "fw.hex"}, Command::Firmware, "fw.hex", "", 0},
        {{"firmware", "fw.hex", "--multi", "--panel-port", "3"}, Command::Firmware, "fw.hex", "", 3},
        {{"mux-firmware", "mux.s19"}, Command::MuxFirmware, "mux.s19", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        TVQCliOptions options;
        std::string output;
        // A refusal leaves its reason in output, so that goes into the failure message; ASSERT
        // stops here because the options of a refused line are not worth comparing.
        ASSERT_EQ(Parse(c.args, options, output), TVQCommandLine::kContinue) << output;
        EXPECT_EQ(options.command, c.command);
        EXPECT_EQ(options.file, Absolute(c.file));
        EXPECT_EQ(options.output, Absolute(c.output));
        EXPECT_EQ(options.panelPort, c.panelPort);
    }
}

TEST(TVQCommandLineTest, GlobalOptionsBeforeTheCommand) {
    TVQCliOptions options;
    std::string output;
    // The options up to --quiet stand before the command and --multi after it. clear takes --multi
    // alone, whereas firmware refuses it without --panel-port in the usage cases below.
    ASSERT_EQ(Parse({"--install-dir", "/opt/vq", "--port", "sim", "--baud", "38400", "--trace", "t.txt",
                     "--yes", "--backup", "old.vqx", "--quiet", "clear", "--multi"},
                    options, output),
              TVQCommandLine::kContinue)
        << output;
    EXPECT_EQ(options.installDir, "/opt/vq");
    EXPECT_EQ(options.port, "sim");  // a port name, not a file
    EXPECT_EQ(options.baud, 38400u);
    EXPECT_EQ(options.trace, Absolute("t.txt"));
    EXPECT_TRUE(options.yes);
    EXPECT_EQ(options.backup, Absolute("old.vqx"));
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.command, Command::Clear);
    EXPECT_TRUE(options.multi);
}

TEST(TVQCommandLineTest, ChangePlcTakesTheIdsAndItsFiles) {
    TVQCliOptions options;
    std::string output;
    ASSERT_EQ(Parse({"change-plc", "a.vqx", "--plc", "34:1", "-o", "b.vqx", "--log", "log.txt", "--tag-map",
                     "t.map"},
                    options, output),
              TVQCommandLine::kContinue)
        << output;
    EXPECT_EQ(options.command, Command::ChangePlc);
    EXPECT_EQ(options.plcManufacturer, 34);
    EXPECT_EQ(options.plcModel, 1);
    EXPECT_EQ(options.output, Absolute("b.vqx"));
    EXPECT_EQ(options.log, Absolute("log.txt"));
    EXPECT_EQ(options.tagMap, Absolute("t.map"));
}

TEST(TVQCommandLineTest, UsageErrorsExitTwoWithAReason) {
    // Each line breaks a rule: a missing or unknown command, a missing or surplus file, a required
    // option left out, or a value that cannot be accepted. The ids of --plc end at 255, so 34:256
    // fails by one, and firmware wants --multi and --panel-port together or not at all.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"show"},
        {"export", "a.vqx", "-o", "b.vqx"},
        {"export", "a.vqx", "--panel-port", "6", "-o", "b.vqx"},
        {"addresses", "a.vqx", "--panel-port", "0"},
        {"change-plc", "a.vqx"},
        {"change-plc", "a.vqx", "--plc", "34"},
        {"change-plc", "a.vqx", "--plc", "34:256"},
        {"change-plc", "a.vqx", "--plc", "x:1"},
        {"firmware", "fw.hex", "--multi"},
        {"firmware", "fw.hex", "--panel-port", "2"},
        {"--baud", "1234", "info"},
        {"--baud", "fast", "info"},
        {"show", "a.vqx", "b.vqx"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        TVQCliOptions options;
        std::string output;
        EXPECT_EQ(Parse(args, options, output), kExitUsage);
        EXPECT_FALSE(output.empty());
    }
}

TEST(TVQCommandLineTest, ARefusedValueIsNamedOnceWithItsOption) {
    // The whole first line is expected, with the option named once at its front. In the fourth
    // case the empty second --port is refused although sim came before it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"change-plc", "a.vqx", "--plc", "x:1"}, "--plc: \"x:1\" is not MFG:MODEL with ids 0-255"},
        {{"report", "a.vqx", "--pdf", "a.pdf", "--pages", "5-2"},
         "--pages: \"5-2\" is not F-T with 1 <= F <= T"},
        {{"--port", "", "info"}, "--port: a port name cannot be empty"},
        {{"--port", "sim", "--port", "", "info"}, "--port: a port name cannot be empty"},
        {{"--ports", ",", "info"}, "--ports: \",\" names no port"},
    };
    for (const auto& [args, first] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        TVQCliOptions options;
        std::string output;
        EXPECT_EQ(Parse(args, options, output), kExitUsage);
        // The usage text may go on after the reason, so the comparison ends at the first line
        // break; without one, find gives npos and substr keeps the whole text.
        EXPECT_EQ(output.substr(0, output.find('\n')), first);
    }
}

TEST(TVQCommandLineTest, HelpExitsZeroAndNamesTheCommands) {
    TVQCliOptions options;
    std::string output;
    EXPECT_EQ(Parse({"--help"}, options, output), kExitSuccess);
    for (const char* command : {"plcs", "show", "resave", "check", "export", "addresses", "change-plc",
                                "info", "write", "read", "verify", "clear", "firmware", "mux-firmware"}) {
        EXPECT_THAT(output, testing::HasSubstr(command));
    }
}

TEST(TVQCommandLineTest, AnUnknownCommandIsNamedWithTheCommands) {
    // The unknown name must be found both as the first word and behind a global option, where the
    // value sim must not be taken for the command.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"bogus"}, {"--port", "sim", "bogus", "x.vqx"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        TVQCliOptions options;
        std::string output;
        EXPECT_EQ(Parse(args, options, output), kExitUsage);
        EXPECT_THAT(output,
                    testing::HasSubstr("vqscribon-cli: unknown command \"bogus\"; the commands are: plcs, "
                                       "show, resave, check, export, addresses, change-plc, info, write, "
                                       "read, verify, clear, firmware, mux-firmware, ports, report\n"));
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("A subcommand is required")));
    }
    TVQCliOptions options;
    std::string output;
    EXPECT_EQ(Parse({"--bogus"}, options, output), kExitUsage);
    EXPECT_THAT(output, testing::HasSubstr("vqscribon-cli: unknown option \"--bogus\"\n"));
}

// The option lines of one help text ("  NAME [TYPE] ... description"), a description
// that starts on the next line joined to its option.
std::vector<std::string> HelpLines(const std::string& help) {
    std::vector<std::string> lines;
    std::istringstream in(help);
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
        // Only these two headings open a list. Another unindented line or an empty one closes it,
        // so lines under a different heading are skipped.
        if (line == "Options:" || line == "Positionals:") {
            inList = true;
        } else if (line.empty() || line[0] != ' ') {
            inList = false;
        } else if (inList && line.rfind("   ", 0) == 0 && !lines.empty()) {
            // An option line is indented by two spaces, so three or more mark a continuation. It
            // is joined with its indent, which keeps the double space between name and description
            // that the test below looks for.
            lines.back() += line;
        } else if (inList) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(TVQCommandLineTest, EveryOptionInTheHelpIsDescribedAndEveryValueTyped) {
    // Options that take no value; any other option or positional must show a type behind its name.
    const std::vector<std::string> flags = {"-h,--help", "--version", "--yes", "--quiet", "--multi",
                                            "--landscape", "--mono"};
    std::vector<std::vector<std::string>> helps = {{"--help"}};
    for (const char* command : {"plcs", "show", "resave", "check", "export", "addresses", "change-plc",
                                "info", "write", "read", "verify", "clear", "firmware", "mux-firmware", "report"}) {
        helps.push_back({command, "--help"});
    }
    for (const std::vector<std::string>& args : helps) {
        SCOPED_TRACE(args.front());
        TVQCliOptions options;
        std::string output;
        ASSERT_EQ(Parse(args, options, output), kExitSuccess) << output;
        for (const std::string& line : HelpLines(output)) {
            SCOPED_TRACE(line);
            // The search starts behind the two-space indent, and the next double space ends the
            // name column: in "  --plc MFG:MODEL   text" gap is 17 and name becomes "--plc
            // MFG:MODEL".
            const std::size_t gap = line.find("  ", 2);
            ASSERT_NE(gap, std::string::npos);
            const std::string name = line.substr(2, gap - 2);
            EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos) << "no description";
            // With no space in name, find gives npos and the whole name is the option, as for a
            // flag.
            const std::string option = name.substr(0, name.find(' '));
            if (std::find(flags.begin(), flags.end(), option) != flags.end()) continue;
            const std::size_t type = name.find(' ');
            ASSERT_NE(type, std::string::npos) << "no value type";
            EXPECT_EQ(name.find("TEXT"), std::string::npos) << "a value named only TEXT";
        }
    }
    TVQCliOptions options;
    std::string output;
    Parse({"--help"}, options, output);
    // The phrase must stand on one line of the help, as a wrap inside it would break the match.
    EXPECT_THAT(output, testing::HasSubstr("without a terminal the command stops (exit 1)"));
}

}  // namespace
}  // namespace vq
