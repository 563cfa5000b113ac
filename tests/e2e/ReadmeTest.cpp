// The README's examples as a new user types them: every command of "Using it" names a
// program that is there after the build, and those that need no device run as shown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;

// The indented example lines of the README's section "Using it" (before its subsections),
// comments dropped.
std::vector<std::string> UsingItCommands(const std::string& readme) {
    std::vector<std::string> commands;
    const std::size_t start = readme.find("## Using it\n");
    const std::size_t end = std::min(readme.find("\n## ", start + 1), readme.find("\n### ", start + 1));
    std::istringstream section(readme.substr(start, end - start));
    for (std::string line; std::getline(section, line);) {
        if (line.rfind("    ", 0) != 0) continue;
        line = line.substr(4, line.find('#') == std::string::npos ? std::string::npos : line.find('#') - 4);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        commands.push_back(line);
    }
    return commands;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(ReadmeTest, UsingItRunsTheStagedProgramAsShown) {
    const std::string readme = ReadWhole(std::string(VQ_SOURCE_DIR) + "/README.md");
    const std::vector<std::string> commands = UsingItCommands(readme);
    ASSERT_FALSE(commands.empty());
    TempFolder folder;
    const CliProcess cli(folder.Path());
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::vector<std::string> words = Words(command);
        // The staged tree of this build stands where the README says "build/stage".
        ASSERT_EQ(words.front(), "build/stage/bin/vqscribon-cli") << "not a program the build makes";
        if (command.find("/dev/") != std::string::npos) continue;
        words.erase(words.begin());
        const CliResult r = cli.Run(words, VQ_SOURCE_DIR);
        EXPECT_EQ(r.code, 0) << r.err;
    }
    // The settings a user may have to write by hand.
    for (const char* key : {"[VQSeries Scribon 2.2]", "Install Dir", "Port", "[Ports]", "COM1="}) {
        EXPECT_THAT(readme, HasSubstr(key));
    }
}

}  // namespace
}  // namespace vq::test
