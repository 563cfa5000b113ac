// The printouts of the staged program as PDF files, read back with poppler's pdftotext
// and pdfinfo: their texts, their page counts and page sizes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "CliProcess.h"

namespace vq::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Has the program print example projects into a temporary folder and reads the PDFs back through
// shell commands whose output Output() collects. A tool that fails yields an empty text rather
// than an error, so a broken PDF shows up as a missing text or page count. The helpers squeeze
// runs of spaces to one, which lets the tests write table rows as plain sentences. The fixture
// fails a test at the start when the tools are absent, since the checks would otherwise fail
// without a clear cause.
const std::string kExamples = std::string(VQ_SOURCE_DIR) + "/examples/";

// What a command line prints on its standard output.
std::string Output(const std::string& command) {
    std::string text;
    // The command's exit status is not looked at: a command that can't run and one that prints
    // nothing both give an empty text.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

// The PDF's text line by line as laid out, runs of spaces as one.
std::string PdfText(const std::string& pdf) {
    // With -layout the cells of a table row stay on one line, so a whole row can be matched once
    // the spaces are squeezed. The quotes keep a path with spaces in one piece.
    const std::string text = Output("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    return std::regex_replace(text, std::regex(" +"), " ");
}

// Pages count from 1; the same number as first and last page picks out just that one. It reads
// without -layout, so compare its result with another PdfPage and not with PdfText.
std::string PdfPage(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return std::regex_replace(Output("pdftotext -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null"),
                              std::regex(" +"), " ");
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
    const std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
    std::smatch match;
    // Takes the rest of the field's line after the colon and its spaces: "Pages:   3" gives "3".
    // The field name becomes part of the pattern, and a field that isn't there gives an empty
    // text.
    if (!std::regex_search(info, match, std::regex(field + ": *([^\n]*)"))) return {};
    return match[1];
}

// The folder is declared before the program because cli_ is built from its path.
class PrintCommandsTest : public testing::Test {
protected:
    PrintCommandsTest() : cli_(folder_.Path()) {
        // The program picks the offscreen platform itself.
        cli_.SetEnv("QT_QPA_PLATFORM", "");
    }
    void SetUp() override {
        // A failure and not a skip, so a machine without the tools can't pass with the printouts
        // unchecked. It also keeps the test's body from running.
        if (Output("command -v pdftotext pdfinfo").empty()) GTEST_FAIL() << "poppler-utils is not installed";
    }

    TempFolder folder_;
    CliProcess cli_;
};

TEST_F(PrintCommandsTest, ReportsOfTheExamples) {
    // The first of args is the example's file name and the rest are further options. The page
    // count is text because it is compared with what pdfinfo prints.
    struct Case {
        std::vector<std::string> args;
        const char* pages;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {{"single-m1.vqx"},
         "3",
         {"VQSeries Text Operator Interface Panel Project Documentation", "FileName : single-m1.vqx",
          "PanelType : VQ-M1/VQ-M1V", "BUTTON/ LED Information", "Panel set and PLC release", "[001] Tank level 1111 %",
          "Data 1 Reg", "Local Messages", "PLC Messages"}},
        {{"single-s1.vqx"},
         "2",
         {"PanelType : VQ-S1", "Line 1 PLC : D410", "Fixed DP Pos", "[002] Cut length mm", "D402"}},
        {{"single-m1p.vqx"}, "3", {"L / R Password", "PLC Password Register: D213", "Annunciator Word: D212"}},
        {{"multi-panel.vqx", "--panel-port", "5"},
         "3",
         {"VQSeries Text Operator Interface Panel(s) Project Documentation", "Multiple Panel System", "VQ-M2",
          "Line 4 PLC :"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const std::string pdf = folder_.File("report.pdf");
        std::vector<std::string> args{"report", kExamples + c.args.front(), "--pdf", pdf};
        // The options after the file name follow --pdf, as in "report multi-panel.vqx --pdf
        // report.pdf --panel-port 5".
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const CliResult r = cli_.Run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_THAT(r.err, IsEmpty()) << "Qt's own notes stay off the error stream";
        EXPECT_EQ(r.out, pdf + ": " + c.pages + " pages\n");
        EXPECT_EQ(PdfInfo(pdf, "Pages"), c.pages);
        // Letter size, 8.5 by 11 inches at 72 points to the inch, when no page size is given.
        EXPECT_THAT(PdfInfo(pdf, "Page size"), HasSubstr("612 x 792 pts"));
        const std::string text = PdfText(pdf);
        for (const std::string& expected : c.texts) EXPECT_THAT(text, HasSubstr(expected));
    }
}

TEST_F(PrintCommandsTest, ReportPagesOrientationSizeAndColour) {
    const std::string project = kExamples + "single-m1.vqx";
    const std::string whole = folder_.File("whole.pdf");
    ASSERT_EQ(cli_.Run({"report", project, "--pdf", whole}).code, 0);
    const std::string two = folder_.File("two.pdf");
    const CliResult r = cli_.Run({"report", project, "--pdf", two, "--pages", "2-2"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PdfInfo(two, "Pages"), "1");
    EXPECT_EQ(PdfPage(two, 1), PdfPage(whole, 2)) << "page 2 alone is page 2 of the whole report";

    const std::string wide = folder_.File("wide.pdf");
    ASSERT_EQ(cli_.Run({"report", project, "--pdf", wide, "--landscape", "--page-size", "a4", "--mono"}).code, 0);
    // A4 is 595 by 842 points upright; the larger number comes first because of --landscape.
    EXPECT_THAT(PdfInfo(wide, "Page size"), HasSubstr("842 x 595 pts (A4)"));
    EXPECT_THAT(PdfText(wide), HasSubstr("[002] Pump 1111 rpm"));
}

// Tells the two kinds of refusal apart: 2 for a command line that is wrong in itself, such as
// pages 3-1, and 1 for one that is well formed but can't be carried out, such as page 9 of a
// three-page report.
TEST_F(PrintCommandsTest, ReportRefusals) {
    const std::string project = kExamples + "single-m1.vqx";
    const std::string pdf = folder_.File("none.pdf");
    CliResult r = cli_.Run({"report", project, "--pdf", pdf, "--pages", "9-9"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("The report has no page from 9 to 9."));
    // A refused report leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    r = cli_.Run({"report", project, "--pdf", pdf, "--pages", "3-1"});
    EXPECT_EQ(r.code, 2);
    r = cli_.Run({"report", project, "--pdf", pdf, "--page-size", "legal"});
    EXPECT_EQ(r.code, 2);
    r = cli_.Run({"report", kExamples + "multi-panel.vqx", "--pdf", pdf, "--panel-port", "3"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("There is no panel on port 3 of this project."));
    // The folder "missing" is not there, so the PDF can't be created.
    r = cli_.Run({"report", project, "--pdf", folder_.File("missing/r.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("Error Z001: Error in printing page. "));
}

TEST_F(PrintCommandsTest, AddressesPrintoutWithTheLocalPasswordMasked) {
    const std::string pdf = folder_.File("addresses.pdf");
    CliResult r = cli_.Run({"addresses", kExamples + "single-m1p.vqx", "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    // A single page is counted in the singular, unlike the "3 pages" of a report.
    EXPECT_EQ(r.out, pdf + ": 1 page\n");
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Project Name :", "single-m1p.vqx", "Project PLC(s)/Controller(s) :", "Line 4 :",
                                 "Bit Read (Annunciator Lights) :", "Local Password :", "****", "Used in Message #",
                                 "LOCAL"}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }
    // A mask in one place is not enough: the digits may not turn up anywhere in the printout.
    EXPECT_THAT(text, Not(HasSubstr("2468")));

    r = cli_.Run({"addresses", kExamples + "single-m1.vqx", "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    // Both rows in one text, so they also have to follow each other directly and in this order.
    EXPECT_THAT(PdfText(pdf), HasSubstr("3 D110 Local Data 1 R/W N/A\n4 D112 Local Decimal Point R N/A\n"));

    r = cli_.Run({"addresses", kExamples + "multi-panel.vqx", "--panel-port", "2", "--pdf", pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(PdfText(pdf), HasSubstr("multi-panel.vqx"));

    r = cli_.Run({"addresses", kExamples + "single-m1p.vqx", "--pdf", folder_.File("missing/a.pdf")});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("Error Z001: Error in printing page. "));
    // Without --pdf the list stays text.
    r = cli_.Run({"addresses", kExamples + "single-m1p.vqx"});
    EXPECT_EQ(r.code, 0);
    EXPECT_THAT(r.out, HasSubstr("Local password:\t****\n"));
}

}  // namespace
}  // namespace vq::test
