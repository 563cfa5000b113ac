/*
 * Feeds argument lists for the report and addresses commands through the command line parser, then
 * calls the page range parser directly. Accepted lists are judged by the options they fill,
 * refused ones by the usage exit code. Nothing is printed and no project file is needed, as the
 * tests stop after parsing.
 */
#include "TVQPrintCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TVQCommandLine.h"
#include "TVQExitCode.h"

namespace vq {
namespace {

using Command = TVQCliOptions::Command;

// The program name has to go in before the pointers are taken, because inserting moves the strings
// and would leave earlier pointers dangling. The parser's output text is dropped; callers judge by
// the returned code.
int Parse(std::vector<std::string> args, TVQCliOptions& options) {
    args.insert(args.begin(), "vqscribon-cli");
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    std::string output;
    return TVQCommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, output);
}

TEST(TVQPrintCommandsTest, ReportAndAddressesTakeTheirPrintoutOptions) {
    TVQCliOptions options;
    ASSERT_EQ(Parse({"report", "a.vqx", "--pdf", "r.pdf", "--panel-port", "3", "--pages", "2-4", "--landscape", "--mono",
                     "--page-size", "a4"},
                    options),
              TVQCommandLine::kContinue);
    EXPECT_EQ(options.command, Command::Report);
    EXPECT_EQ(options.panelPort, 3);
    EXPECT_EQ(options.fromPage, 2);
    EXPECT_EQ(options.toPage, 4);
    EXPECT_TRUE(options.landscape);
    EXPECT_TRUE(options.mono);
    EXPECT_TRUE(options.a4);
    // Only the ends of the path are checked, since its middle depends on the folder the test runs
    // in.
    EXPECT_EQ(options.pdf.back(), 'f');
    EXPECT_EQ(options.pdf.front(), '/') << "made absolute like every other path";

    TVQCliOptions plain;
    ASSERT_EQ(Parse({"report", "a.vqx", "--pdf", "r.pdf"}, plain), TVQCommandLine::kContinue);
    EXPECT_EQ(plain.fromPage, 1);
    // With no --pages the range is 1 to 0. A parsed range cannot give that end, because its last
    // page is at least its first and the first is at least 1.
    EXPECT_EQ(plain.toPage, 0);
    EXPECT_FALSE(plain.landscape || plain.mono || plain.a4);

    TVQCliOptions addresses;
    ASSERT_EQ(Parse({"addresses", "a.vqx", "--pdf", "o.pdf"}, addresses), TVQCommandLine::kContinue);
    EXPECT_EQ(addresses.command, Command::Addresses);
    EXPECT_FALSE(addresses.pdf.empty());
}

TEST(TVQPrintCommandsTest, RefusedPrintoutOptions) {
    // Each list has one fault: no --pdf, a first page of 0, a reversed range, a lone page,
    // trailing text, an unknown paper size, or panel port 6.
    const std::vector<std::vector<std::string>> refused = {
        {"report", "a.vqx"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--pages", "0-2"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--pages", "3-2"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--pages", "2"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--pages", "2-3x"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--page-size", "legal"},
        {"report", "a.vqx", "--pdf", "r.pdf", "--panel-port", "6"},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(args.back());
        // Fresh options for each list, so a value from one cannot hide a fault in the next.
        TVQCliOptions options;
        EXPECT_EQ(Parse(args, options), kExitUsage);
    }
}

TEST(TVQPrintCommandsTest, PageRanges) {
    int from = 0;
    int to = 0;
    EXPECT_TRUE(TVQPrintCommands::ParsePages("3-3", from, to));
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 3);
    EXPECT_TRUE(TVQPrintCommands::ParsePages("1-12", from, to));
    EXPECT_EQ(to, 12);
    // Both ends must be present, numeric and at least 1, in rising or equal order, with nothing
    // after the second.
    for (const char* bad : {"", "-", "5-", "-5", "a-b", "4-1", "0-0", "1-2-3"}) {
        EXPECT_FALSE(TVQPrintCommands::ParsePages(bad, from, to)) << bad;
    }
}

}  // namespace
}  // namespace vq
