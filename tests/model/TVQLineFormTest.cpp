// The line forms of the records: numbers, flags, tags, data item 1, the LED/button set
// and the annunciator word, and the in-memory form of a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProjectFileSupport.h"
#include "RecordingHost.h"
#include "model/TVQException.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::FileLines;
using test::Markers;
using test::RecordingHost;

// Checks the line form from the bottom up: first the reader's numbers, lines and flags and the
// writer's line ends, then the tags, and last whole messages built from them. Fields carry no
// names or lengths, so a record must take exactly the lines that belong to it, in the written
// order; several tests read one more line afterwards to see where a record stopped. Reading can
// fail by returning false, with or without a message box, or by a TVQException. Tests that look at
// boxes install a RecordingHost through a ScopedHost before they read.
TEST(TVQLineReaderTest, TakesTheLeadingIntegerOfALine) {
    const struct {
        const char* line;
        std::int64_t value;
    } cases[] = {
        {"12", 12},
        {"  42", 42},
        {"-1", -1},
        {"+7", 7},
        {"15abc", 15},
        {"3 4", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"4294967295", 4294967295LL},
        {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
        {"-9223372036854775808", INT64_MIN},
    };
    // Leading blanks and one sign are taken, the digits end at the first other character, and no
    // digits at all give 0. Values beyond 64 bits stop at the nearest limit instead of wrapping.
    for (const auto& c : cases) {
        EXPECT_EQ(TVQLineReader::ParseNumber(c.line), c.value) << '"' << c.line << '"';
    }
}

TEST(TVQLineReaderTest, EndsLinesAtLineFeedsAndGivesEmptyLinesPastTheEnd) {
    // One text holds each kind of line end: CR LF, a bare line feed, a carriage return inside a
    // line, a doubled one before the line feed, an empty line, and a last line without a break.
    TVQLineReader in(std::string("a\r\nb\nc\rd\r\ne\r\r\n\r\nlast"));
    EXPECT_EQ(in.ReadLine(), "a");
    EXPECT_EQ(in.ReadLine(), "b");
    // Only the carriage return of the line break goes.
    EXPECT_EQ(in.ReadLine(), "c\rd");
    EXPECT_EQ(in.ReadLine(), "e\r");
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_EQ(in.ReadLine(), "last");
    EXPECT_TRUE(in.AtEnd());
    // Reading past the end is no error: the empty line counts as number 0 and as a false flag, so
    // a missing line cannot be told from a 0 by its value.
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_EQ(in.ReadNumber(), 0);
    EXPECT_FALSE(in.ReadFlag());
}

TEST(TVQLineReaderTest, ThirtyTwoBitValuesAcceptBothSpellingsAndRefuseWiderOnes) {
    // -1 and 4294967295 are the same 32 bits, so the accepted range runs from -2147483648 to
    // 4294967295. The last two lines are the first values outside it on either side.
    TVQLineReader in(FileLines({"-1", "4294967295", "-2147483648", "4294967296", "-2147483649"}));
    std::int32_t value = 5;
    ASSERT_TRUE(in.ReadInt32(value));
    EXPECT_EQ(value, -1);
    ASSERT_TRUE(in.ReadInt32(value));
    EXPECT_EQ(value, -1);
    ASSERT_TRUE(in.ReadInt32(value));
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_FALSE(in.ReadInt32(value));
    EXPECT_FALSE(in.ReadInt32(value));
    // A refused value leaves the variable as it was.
    EXPECT_EQ(value, INT32_MIN);
}

TEST(TVQLineReaderTest, FlagsAreExactlyOne) {
    // The line is read as a number and compared with 1, so the blanks in the last one do no harm,
    // while 2 and -1 are false.
    TVQLineReader in(FileLines({"1", "2", "-1", "0", " 1 "}));
    EXPECT_TRUE(in.ReadFlag());
    EXPECT_FALSE(in.ReadFlag());
    EXPECT_FALSE(in.ReadFlag());
    EXPECT_FALSE(in.ReadFlag());
    EXPECT_TRUE(in.ReadFlag());
}

TEST(TVQLineWriterTest, EndsFileLinesWithCrLfAndKeepsLineFeedsOutOfValues) {
    TVQLineWriter out;
    out.WriteNumber(-1);
    out.WriteFlag(true);
    out.WriteLine("two\r\nlines");
    out.WriteLine("cr\r");
    // A line feed inside a value would split it in two and shift every field after it, so the
    // writer drops it. Carriage returns stay, because the reader takes off just the one that
    // belongs to the line break.
    EXPECT_EQ(out.Text(), "-1\r\n1\r\ntwo\rlines\r\ncr\r\r\n");
    // The value reads back as it was, but for the line feed.
    TVQLineReader in(out.Text());
    in.ReadLine();
    in.ReadLine();
    EXPECT_EQ(in.ReadLine(), "two\rlines");
    EXPECT_EQ(in.ReadLine(), "cr\r");
    TVQLineWriter text = TVQLineWriter::ForText();
    text.WriteNumber(0);
    text.WriteLine("two\r\nlines");
    EXPECT_EQ(text.Text(), "0\ntwo\rlines\n");
}

TEST(TVQTagLinesTest, EmptyTagIsNotUsedZeroAndATab) {
    TVQTag tag;
    TVQLineWriter out;
    tag.Write(out);
    // The tab between address and tag name is written even when both are empty.
    EXPECT_EQ(out.Text(), "not used\r\n0\r\n\t\r\n");
}

TEST(TVQTagLinesTest, SplitsTheAddressLineAtTheFirstTab) {
    const struct {
        const char* line;
        const char* address;
        const char* tagName;
    } cases[] = {
        {"V2000\tTank1", "V2000", "Tank1"},       {"V2000", "V2000", ""}, {"V2000\t", "V2000", ""},
        {"x,5,3,\tTank\t2", "x,5,3,", "Tank\t2"}, {"\t", "", ""},         {"", "", ""},
    };
    for (const auto& c : cases) {
        TVQTag tag;
        // A line without a tab must clear the old name, not leave it standing.
        tag.SetTagName("stale");
        // The first line of a tag is skipped whatever it says; the 2 is the value type expected as
        // kBcd32.
        TVQLineReader in(FileLines({"whatever is here", "2", c.line}));
        ASSERT_TRUE(tag.Read(in));
        EXPECT_EQ(tag.Address(), c.address) << c.line;
        EXPECT_EQ(tag.TagName(), c.tagName) << c.line;
        EXPECT_EQ(tag.ValueType(), TVQTag::kBcd32);
    }
}

TEST(TVQTagLinesTest, UnknownValueTypeRaisesZ006WithTheValue) {
    // The types 0 to 3 are read elsewhere in these tests, so 4 and -1 are the nearest values
    // outside on each side.
    for (const char* value : {"4", "-1", "17"}) {
        TVQTag tag;
        TVQLineReader in(FileLines({"not used", value, "V1\t"}));
        try {
            tag.Read(in);
            ADD_FAILURE() << value << " was accepted";
        } catch (const TVQException& failure) {
            EXPECT_EQ(failure.Id(), 61578u);
            EXPECT_EQ(failure.MessageText(),
                      std::string("Error Z006: Unknown value type (") + value +
                          ") encountered while loading project. Known values are 0(BCD) "
                          "and 1 (Binary)");
        }
    }
}

TEST(TVQTagLinesTest, ReadingClearsTheAddressInformation) {
    TVQTag tag;
    const std::uint8_t encoded[] = {1, 2, 3, 4, 5};
    // Set before the read, so the check fails if Read changes the address and leaves the encoded
    // bytes of the earlier one.
    tag.AddressInfo().SetEncoded(encoded, sizeof encoded);
    TVQLineReader in(FileLines({"not used", "1", "N7\t"}));
    ASSERT_TRUE(tag.Read(in));
    EXPECT_FALSE(tag.AddressInfo().HasEncoded());
}

TEST(TVQReadWriteTagLinesTest, WritesOnlyTheLinesItsSwitchesCall) {
    TVQReadWriteTag plain;
    TVQLineWriter out;
    plain.Write(out);
    // No password, fixed decimal point (none), no limits, read/write, empty address.
    EXPECT_EQ(out.Text(), FileLines({"0", "0", "65535", "0", "0", "not used", "0", "\t"}));

    TVQReadWriteTag full;
    full.SetPasswordProtected(true);
    full.SetLocalPassword(false);
    full.SetPlcDecimalPoint(true);
    test::SetTag(full.DecimalPointRegister(), "V7", 0);
    full.SetLimitsPresent(true);
    // Held as the 32-bit value -1 and written as such; cast back to unsigned it is 4294967295
    // again.
    full.SetMaximum(static_cast<std::int32_t>(4294967295u));
    full.SetMinimum(-5);
    full.SetAccessType(2);
    test::SetTag(full, "V2000", 3, "Speed");
    TVQLineWriter fullOut;
    full.Write(fullOut);
    // Password on brings the local password flag, here 0. The PLC decimal point puts the three
    // lines of its register where the fixed one stood, and limits on bring maximum and minimum.
    EXPECT_EQ(fullOut.Text(), FileLines({"1", "0", "1", "not used", "0", "V7\t", "1", "-1", "-5", "2",
                                         "not used", "3", "V2000\tSpeed"}));

    TVQReadWriteTag back;
    TVQLineReader in(fullOut.Text());
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(back == full);
    EXPECT_EQ(static_cast<std::uint32_t>(back.Maximum()), 4294967295u);
    EXPECT_EQ(back.TagName(), "Speed");
    EXPECT_EQ(back.DecimalPointRegister().Address(), "V7");
    EXPECT_TRUE(in.AtEnd());
}

TEST(TVQReadWriteTagLinesTest, NonZeroSwitchesAreTrue) {
    TVQReadWriteTag tag;
    // Unlike ReadFlag, which wants exactly 1, these switches take 5, -2 and 7 as on. With the PLC
    // decimal point off, the 3 is the fixed one.
    TVQLineReader in(FileLines({"5", "-2", "0", "3", "7", "100", "-100", "1", "not used", "0", "V1\t"}));
    ASSERT_TRUE(tag.Read(in));
    EXPECT_TRUE(tag.PasswordProtected());
    EXPECT_TRUE(tag.LocalPassword());
    EXPECT_FALSE(tag.PlcDecimalPoint());
    EXPECT_EQ(tag.FixedDecimalPoint(), 3);
    EXPECT_TRUE(tag.LimitsPresent());
    EXPECT_EQ(tag.Maximum(), 100);
    EXPECT_EQ(tag.Minimum(), -100);
    EXPECT_EQ(tag.AccessType(), 1);
}

TEST(TVQReadWriteTagLinesTest, UnknownAccessTypeShowsT007AndReadsNoFurther) {
    RecordingHost host;
    ScopedHost scoped(host);
    TVQReadWriteTag tag;
    // Access types 0, 1 and 2 are valid, so 3 is the first unknown one. It is refused by a box and
    // a false return, not by an exception.
    TVQLineReader in(FileLines({"0", "0", "65535", "0", "3", "not used", "0", "V1\t"}));
    EXPECT_FALSE(tag.Read(in));
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "Error T007: Unknown access type specified for PLC Address.");
    EXPECT_EQ(host.Boxes()[0].flags & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(in.ReadLine(), "not used");  // the address was not read
    EXPECT_TRUE(tag.Address().empty());
}

TEST(TVQReadWriteTagLinesTest, RefusesAFixedDecimalPointBeyondSixteenBits) {
    RecordingHost host;
    ScopedHost scoped(host);
    TVQReadWriteTag tag;
    // 65536 is one more than the 65535 that stands for no decimal point; cut to 16 bits it would
    // become 0. The refusal shows no box.
    TVQLineReader in(FileLines({"0", "0", "65536", "0", "0", "not used", "0", "\t"}));
    EXPECT_FALSE(tag.Read(in));
    EXPECT_TRUE(host.Boxes().empty());
}

TEST(TVQHeldValueTypeTest, LedButtonAndAnnunciatorWordsReadAsBinary16) {
    const std::string zeroWord = FileLines({"not used", "0", "V1\t"});
    TVQLedButtonSet set;
    // Five pairs of LED mode and button action come first, so the fourth pair is the second 2, 2.
    // Then follow the LED word and the button word, whose written type 0 does not decide the type
    // they hold.
    TVQLineReader setIn(FileLines({"2", "1", "0", "2", "1", "0", "2", "2", "0", "0"}) + zeroWord + zeroWord);
    ASSERT_TRUE(set.Read(setIn));
    EXPECT_EQ(set.LedWord().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(set.ButtonWord().ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(set.LedMode(1), 2);
    EXPECT_EQ(set.ButtonAction(1), 1);
    EXPECT_EQ(set.LedMode(4), 2);
    EXPECT_EQ(set.ButtonAction(4), 2);

    TVQAnnunciatorWord word;
    TVQLineReader wordIn(FileLines({"not used", "3", "V2\t"}));
    ASSERT_TRUE(word.Read(wordIn));
    EXPECT_EQ(word.ValueType(), TVQTag::kBinary16);
    EXPECT_EQ(word.Address(), "V2");
}

class TVQMessageLinesTest : public ::testing::Test {
protected:
    // PLC message 3 with a two-digit data item 2 at V10 named Flow, shown with leading
    // zeroes.
    static TVQMessage& AddFlowMessage(TVQPanel& panel) {
        TVQMessage& message = panel.AddMessage();
        message.SetNumber(3);
        // The markers in the text decide which data items have lines: two 0xFE bytes give data
        // item 2 with two digits, and without them its tag would not be written.
        message.SetText("P" + Markers(0xFE, 2));
        message.SetPlcMessage(1);
        test::SetTag(message.Data2(), "V10", 1, "Flow");
        message.SetLeadingZeroes(2, true);
        return message;
    }

    TVQProject project_;
};

TEST_F(TVQMessageLinesTest, InMemoryFormIsTheFileLinesEndedByLineFeeds) {
    TVQPanel& panel = project_.AddPanel(1);
    const TVQMessage& message = AddFlowMessage(panel);

    std::string text;
    message.AppendToText(text);
    // Number, text and PLC flag come first, then the three lines of data item 2, then one leading
    // zero flag for each of the three data items, of which the second is set.
    EXPECT_EQ(text, "3\nP\xFE\xFE\n1\nnot used\n1\nV10\tFlow\n0\n1\n0\n");

    TVQLineWriter file;
    message.Write(file);
    EXPECT_EQ(file.Text(),
              test::FileLines({"3", "P\xFE\xFE", "1", "not used", "1", "V10\tFlow", "0", "1", "0"}));

    TVQMessage pasted(&panel);
    TVQLineReader in(text);
    ASSERT_TRUE(pasted.ReadFromText(in));
    EXPECT_TRUE(pasted == message);
    EXPECT_TRUE(pasted.LeadingZeroes(2));
    EXPECT_EQ(pasted.Data2().TagName(), "Flow");
}

// A paste reads one message record from the clipboard's text: a damaged one is refused
// with the reader's message, and nothing is thrown past the paste.
TEST_F(TVQMessageLinesTest, DamagedRecordFromTextIsRefusedWithoutThrowing) {
    TVQPanel& panel = project_.AddPanel(1);
    const std::string z006 =
        "Error Z006: Unknown value type (4) encountered while loading project. Known values are 0(BCD) and 1 "
        "(Binary)";
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> texts;
    } cases[] = {
        {"value type 4 in data item 2", {"3", "P\xFE", "1", "not used", "4", "V10\t", "0", "0", "0"}, {z006}},
        {"access type 3 in data item 1",
         {"3", "P\xFF", "1", "0", "0", "65535", "0", "3", "not used", "0", "V10\t", "0", "0", "0"},
         {"Error T007: Unknown access type specified for PLC Address."}},
        {"number beyond 32 bits", {"4294967296", "P", "1", "0", "0", "0"}, {}},
        {"level beyond 16 bits", {"256", "Menu", "0", "0", "40000", "0", "0", "0"}, {}},
    };
    // A host for each case, so that the boxes of one damaged record do not count for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost host;
        ScopedHost scoped(host);
        std::string text;
        for (const std::string& line : c.lines) text += line + '\n';
        std::optional<TVQMessage> pasted;
        // The unknown value type raises an exception inside the read; FromLines has to turn it
        // into a box and an empty result, as the caller catches nothing.
        EXPECT_NO_THROW(pasted = TVQMessage::FromLines(text, &panel));
        EXPECT_FALSE(pasted.has_value());
        EXPECT_EQ(host.Texts(), c.texts);
        for (const auto& box : host.Boxes()) {
            EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONSTOP);
            // The same box as the project file reader's.
            if (box.text == z006) {
                EXPECT_EQ(box.caption, "Error");
            }
        }

        TVQMessage message(&panel);
        TVQLineReader in(text);
        // Starts as true, so a throw that skips the assignment cannot pass for a refusal.
        bool read = true;
        EXPECT_NO_THROW(read = message.ReadFromText(in));
        EXPECT_FALSE(read);
    }

    // The copy of a message of another panel pastes as a message of this one.
    const TVQMessage& copied = AddFlowMessage(project_.AddPanel(1));
    std::string text;
    copied.AppendToText(text);
    const std::optional<TVQMessage> pasted = TVQMessage::FromLines(text, &panel);
    ASSERT_TRUE(pasted.has_value());
    // The text holds no panel; the pasted message belongs to the one handed to FromLines.
    EXPECT_EQ(pasted->Panel(), &panel);
    EXPECT_TRUE(*pasted == copied);
    EXPECT_EQ(pasted->Data2().TagName(), "Flow");
}

TEST_F(TVQMessageLinesTest, DataItemRecordsFollowTheMarkersAndTheModel) {
    const struct {
        std::int32_t model;
        std::string text;
        std::vector<std::string> lines;  // after number, text and flag
    } cases[] = {
        // 0xFE without 0xFF: data item 2 only.
        {1, "A" + Markers(0xFE, 1), {"not used", "0", "\t", "0", "0", "0"}},
        // 0xFD only: data item 3.
        {4, Markers(0xFD, 2), {"not used", "0", "\t", "0", "0", "0"}},
        // No marker on a set-point panel: the set-point flag and a data item 1 all the same.
        {5, "Row", {"1", "0", "0", "65535", "0", "0", "not used", "0", "\t", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        TVQProject project;
        TVQPanel& panel = project.AddPanel(c.model);
        TVQMessage& message = panel.AddMessage();
        message.SetNumber(1);
        message.SetText(c.text);
        message.SetPlcMessage(1);
        // Set in every case, yet a line for it is expected on model 5 alone.
        message.SetSetPointEnabled(true);
        TVQLineWriter out;
        message.Write(out);
        std::vector<std::string> expected = {"1", c.text, "1"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(out.Text(), FileLines(expected)) << "model " << c.model;
    }
}

TEST_F(TVQMessageLinesTest, VersionZeroMessageHasNoLeadingZeroFlags) {
    TVQPanel& panel = project_.AddPanel(2);
    TVQMessage& message = panel.AddMessage();
    // A local entry of a version 0 file, then the next record's first line.
    TVQLineReader in(FileLines({"256", "Menu", "7", "next"}));
    ASSERT_TRUE(message.Read(in, 0));
    EXPECT_EQ(message.PlcMessage(), 1);  // any non-zero value is a PLC message
    EXPECT_EQ(in.ReadLine(), "next");

    TVQMessage local(&panel);
    // Folder 3 and level -2 end this local entry. The three ones after them would be leading zero
    // flags in version 1; here they must stay unread.
    TVQLineReader localIn(FileLines({"255", "Sub", "0", "3", "-2", "1", "1", "1"}));
    ASSERT_TRUE(local.Read(localIn, 0));
    EXPECT_EQ(local.Folder(), 3);
    EXPECT_EQ(local.Level(), -2);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(local.LeadingZeroes(n));
    EXPECT_EQ(localIn.ReadLine(), "1");
}

TEST_F(TVQMessageLinesTest, RefusesALevelBeyondSixteenBits) {
    TVQPanel& panel = project_.AddPanel(1);
    TVQMessage message(&panel);
    // The fifth line is the level: 40000 does not fit into 16 signed bits, whose largest value is
    // 32767.
    TVQLineReader in(FileLines({"256", "Menu", "0", "0", "40000", "0", "0", "0"}));
    EXPECT_FALSE(message.Read(in, 1));
}

}  // namespace
}  // namespace vq
