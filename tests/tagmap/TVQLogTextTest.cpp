// The log window's text: markers replaced, their colours as runs, and the save.
#include "TVQLogText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/ProjectFileSupport.h"
#include "model/RecordingHost.h"

namespace vq {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using LogRun = TVQLogText::Run;

// Runs hold an offset, a length and a colour. "Value " fills offsets 0 to 5, so the replaced
// marker is the run {6, 1}.
TEST(TVQLogTextTest, DataReportColoursTheReplacedMarkers) {
    TVQLogText log({"Value \xFF", "\n"}, TVQLogText::Mode::DataReport);
    EXPECT_EQ(log.Text(), "Value 1\n");
    EXPECT_THAT(log.Runs(), ElementsAre(LogRun{6, 1, TVQLogText::kRed}));
    EXPECT_EQ(log.Title(), "Unable to download");
}

TEST(TVQLogTextTest, EveryMarkerHasItsCharacterAndColour) {
    // The B starts its own literal because a hex escape swallows every hex digit after it, so
    // \xFFB would be read as one escape.
    TVQLogText log({"A\xFF\xFF\xFC\xFF", "B\xFE\xFE", "\xFD", " C"}, TVQLogText::Mode::DataReport);
    EXPECT_EQ(log.Text(), "A11.1B223 C");
    // The 0xFC point is red like the 0xFF digits around it, so offsets 1 to 4 form one run.
    // Offsets 6 to 8 touch but split at 8, where the colour changes.
    EXPECT_THAT(log.Runs(), ElementsAre(LogRun{1, 4, TVQLogText::kRed}, LogRun{6, 2, TVQLogText::kBlue},
                                        LogRun{8, 1, TVQLogText::kGreen}));
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(TVQLogText::kGreen, (TVQLogText::Colour{0, 128, 0}));
}

TEST(TVQLogTextTest, ConversionLogJoinsTheLinesWithoutColours) {
    // Each line brings its own newline; joining adds no separator.
    TVQLogText log({"Multiple tag names found for the address \"x,7,4,\"\n", "\tA\n", "\tB\n"},
                   TVQLogText::Mode::ConversionLog);
    EXPECT_EQ(log.Text(), "Multiple tag names found for the address \"x,7,4,\"\n\tA\n\tB\n");
    EXPECT_THAT(log.Runs(), IsEmpty());
    EXPECT_EQ(log.Title(), "Think & Do conversion log");
    // Markers are replaced in this mode too.
    EXPECT_EQ(TVQLogText({"\xFF"}, TVQLogText::Mode::ConversionLog).Text(), "1");
}

TEST(TVQLogTextTest, SaveWritesTheShownTextToTheChosenFile) {
    test::TempFolder folder("logtext");
    test::RecordingHost host;
    ScopedHost scoped(host);
    TVQLogText log({"Value \xFF\n", "next\n"}, TVQLogText::Mode::DataReport);

    const std::string path = folder.File("log.txt");
    // The answer is set before Save, which asks for the path during the call.
    host.AnswerFile(path);
    EXPECT_TRUE(log.Save());
    EXPECT_EQ(test::ReadFile(path), "Value 1\nnext\n");
    // This must stop the test on failure, since the next line indexes the first request.
    ASSERT_EQ(host.FileRequests().size(), 1u);
    const FileDialogRequest& request = host.FileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.initialPath, "log");
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.overwritePrompt);

    // Cancel keeps the window open.
    host.AnswerFile("");
    EXPECT_FALSE(log.Save());
    // A file that cannot be written closes the window all the same, silently.
    host.AnswerFile(folder.File("missing/log.txt"));
    // True therefore means the window may close, not that a file was written.
    EXPECT_TRUE(log.Save());
    // The missing parent folder is not created either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
    EXPECT_TRUE(host.Boxes().empty());
    EXPECT_THAT(host.Unexpected(), IsEmpty());
}

}  // namespace
}  // namespace vq
