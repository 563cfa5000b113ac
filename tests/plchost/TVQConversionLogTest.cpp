// The address conversion log: its lines, the rows its window shows, and the saved file.
#include <time.h>

#include "PlcHostTestSupport.h"
#include "TVQConversionLog.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Row = TVQConversionLog::Row;

// Holds one line of each kind: a converted address, a rejected one, and a line with an empty old
// address that the window and the file treat differently.
TVQConversionLog SampleLog() {
    TVQConversionLog log;
    log.AddConverted("d100", "D100");
    log.AddRejected("X7");
    log.Add("", "ignored", "a line without an old address");
    return log;
}

// A tab also follows the last field. The converted line has an empty remark and so ends in two
// tabs, while the rejected one carries a single space as its new address.
TEST(ConversionLogTest, LinesAreThreeTabTerminatedFields) {
    EXPECT_THAT(SampleLog().Lines(),
                ElementsAre("d100\tD100\t\t", "X7\t \tUnable to rebuild the address for the new PLC\t",
                            "\tignored\ta line without an old address\t"));
}

// Three lines give two rows, because the line whose old address is empty is left out.
TEST(ConversionLogTest, TheWindowShowsOneRowPerLineWithAnOldAddress) {
    EXPECT_THAT(SampleLog().Rows(),
                ElementsAre(Row{"d100", "D100", ""},
                            Row{"X7", " ", "Unable to rebuild the address for the new PLC"}));
    EXPECT_THAT(TVQConversionLog().Rows(), IsEmpty());
    EXPECT_STREQ(TVQConversionLog::kTitle, "Address conversion log");
    EXPECT_THAT(TVQConversionLog::kColumns,
                ElementsAre(std::string("Old address"), std::string("New address"), std::string("Remarks")));
}

TEST(ConversionLogTest, TheSavedFileHasItsHeaderThenEveryLine) {
    // The time is printed in local time, so the zone is fixed to UTC and tzset makes the C library
    // read it. Otherwise the expected 10:04:05 would shift with the machine.
    const ScopedEnv utc("TZ", "UTC");
    ::tzset();
    std::tm when{};
    // Years count from 1900 and months from 0, so 124 and 2 mean March 2024. The weekday is not
    // set; "Sat" is worked out from the converted time.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 2;
    when.tm_hour = 10;
    when.tm_min = 4;
    when.tm_sec = 5;
    EXPECT_EQ(SampleLog().FileText(::timegm(&when)),
              "Address conversion log file\n"
              "Created on : Sat Mar  2 10:04:05 2024\n"
              "Old address\tNew address\t\tRemarks\n\n"
              "d100\tD100\t\t\n"
              "X7\t \tUnable to rebuild the address for the new PLC\t\n"
              "\tignored\ta line without an old address\t\n");
}

class SaveLogTest : public HostTest {
protected:
    TempDir dir_;
};

TEST_F(SaveLogTest, SavingAsksForATextFileAndWritesIt) {
    host_.AnswerFile(dir_.File("conversion.txt"));
    EXPECT_TRUE(SampleLog().SaveInteractively());
    const std::string text = ReadText(dir_.File("conversion.txt"));
    // The creation time is the current one and cannot be predicted, so the text is matched up to
    // it and again from the column headings on. Searching backwards from position 0 finds the text
    // at the very start or not at all.
    EXPECT_EQ(text.rfind("Address conversion log file\nCreated on : ", 0), 0u) << text;
    EXPECT_NE(text.find("\nOld address\tNew address\t\tRemarks\n\nd100\tD100\t\t\nX7\t"), std::string::npos)
        << text;

    const auto requests = host_.FileRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_TRUE(requests[0].overwritePrompt);
    EXPECT_TRUE(requests[0].hideReadOnly);
    EXPECT_EQ(requests[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
}

// The result says whether the window may close, not whether a file was written: false after a
// cancel, but true in the next test although writing fails.
TEST_F(SaveLogTest, CancellingKeepsTheWindowOpenAndWritesNothing) {
    host_.AnswerFileCancel();
    EXPECT_FALSE(SampleLog().SaveInteractively());
    EXPECT_THAT(FolderContent(dir_.Path()), IsEmpty());
}

TEST_F(SaveLogTest, AFileThatCannotBeWrittenStillClosesTheWindow) {
    host_.AnswerFile(dir_.File("no such folder/log.txt"));
    EXPECT_TRUE(SampleLog().SaveInteractively());
    // SaveTo reports the failure that SaveInteractively passes over without a message box.
    EXPECT_FALSE(SampleLog().SaveTo(dir_.File("no such folder/log.txt")));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

}  // namespace
}  // namespace vq::test
