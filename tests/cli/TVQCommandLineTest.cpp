#include "TVQCommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TVQExitCode.h"

namespace vq {
namespace {

using Command = TVQCliOptions::Command;

// The options hold every file as an absolute path.
std::string Absolute(const std::string& path) {
    return path.empty() ? path : (std::filesystem::current_path() / path).lexically_normal().string();
}

int Parse(std::vector<std::string> args, TVQCliOptions& options, std::string& output) {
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

TEST(TVQCommandLineTest, HelpExitsZeroAndNamesTheCommands) {
    TVQCliOptions options;
    std::string output;
    EXPECT_EQ(Parse({"--help"}, options, output), kExitSuccess);
    for (const char* command : {"plcs", "show", "resave", "check", "export", "addresses", "change-plc",
                                "info", "write", "read", "verify", "clear", "firmware", "mux-firmware"}) {
        EXPECT_THAT(output, testing::HasSubstr(command));
    }
}

}  // namespace
}  // namespace vq
