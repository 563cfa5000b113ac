// Regression tests of the fuzz findings on records: what is read from a project file or
// from a panel must come back equal after the project is saved and opened again, and a
// message read from a panel must go out unchanged when it is written back.
//
// The tests named DISABLED_ pin findings whose fix belongs to the record and reply code;
// docs/reliability.md names each fix. Enable them with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkTestFrames.h"
#include "link/TVQMsgResp.h"
#include "link/TVQWriteMsgCmd.h"
#include "model/TVQLineReader.h"
#include "model/TVQLineWriter.h"
#include "model/TVQPlcLookup.h"
#include "model/TVQProject.h"
#include "model/TVQProjectReader.h"
#include "platform/ScriptedHost.h"

namespace vq::test {
namespace {

const char* const kPlcName = "IDEC Computer Link";
const char* const kModulePath = "/opt/vqscribon/dll/VQSeriesText_Tolvane.dll";

class OneModule : public TVQPlcLookup {
public:
    Entry LookUpPlc(std::uint8_t, std::uint8_t) override { return {kPlcName, kModulePath}; }
};

bool ReadProject(const std::string& text, TVQProject& project) {
    OneModule lookup;
    TVQProjectReader reader(lookup, [](TVQProject&, const std::string&) { return true; });
    TVQLineReader lines(text);
    return reader.Read(lines, project);
}

std::string WriteProject(const TVQProject& project) {
    TVQLineWriter out;
    project.Write(out);
    return out.Text();
}

// A single-panel project file of model 1 with one PLC message "AB\xFF\xFF" and a line
// register address, as the program writes it.
std::string ProjectFile() {
    TVQProject project;
    TVQPanel& panel = project.AddPanel(1);
    TVQMessage& message = panel.AddMessage();
    message.SetNumber(1);
    message.SetPlcMessage(1);
    message.SetText("AB\xFF\xFF");
    message.Data1().SetAddress("D100");
    panel.LineRegister(1).SetAddress("D601");
    project.Attributes().SetPlcName(kPlcName);
    project.Attributes().SetModulePath(kModulePath);
    std::vector<std::uint8_t> attributes(32, 0);
    attributes[0] = 39;
    attributes[1] = 1;
    attributes.insert(attributes.end(), {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    project.Attributes().SetBytes(attributes);
    return WriteProject(project);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Finding: a carriage return inside a value of a project file is kept by the reader and
// left out by the writer, so the project changes when it is saved: a text loses a byte,
// an address made of a carriage return becomes no address. The reader should leave out
// carriage returns as the writer does (TVQLineReader::ReadLine).
TEST(RecordRoundTrip, ACarriageReturnInsideAFileValueSurvivesASave) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"message text", "AB\xFF\xFF", "A\rB\xFF\xFF"},
        {"line register address", "D601", "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        ScopedHost scoped(host);
        TVQProject opened;
        ASSERT_TRUE(ReadProject(Replaced(ProjectFile(), c.from, c.to), opened));
        TVQProject reopened;
        ASSERT_TRUE(ReadProject(WriteProject(opened), reopened));
        EXPECT_TRUE(reopened == opened);
    }
}

TEST(RecordRoundTrip, AProjectFileAsTheProgramWritesItSurvivesASave) {
    ScriptedHost host;
    ScopedHost scoped(host);
    TVQProject opened;
    ASSERT_TRUE(ReadProject(ProjectFile(), opened));
    TVQProject reopened;
    ASSERT_TRUE(ReadProject(WriteProject(opened), reopened));
    EXPECT_TRUE(reopened == opened);
    EXPECT_EQ(WriteProject(reopened), ProjectFile());
}

// ---- messages read from a panel

using Frame = std::vector<std::uint8_t>;

// A standard message reply: number 1, the 20 text bytes, no folder, data item 1 at list
// index 1, no password, the limits flag, maximum and minimum, and the option byte.
Frame StandardReply(const std::string& text, std::uint8_t limits, std::int32_t maximum, std::int32_t minimum,
                    std::uint8_t option = 0) {
    Frame payload = {0, 0, 0, 1};
    std::string cells = text;
    cells.resize(20, ' ');
    payload.insert(payload.end(), cells.begin(), cells.end());
    payload.insert(payload.end(), {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, limits});
    for (const std::int32_t value : {maximum, minimum}) {
        const auto bits = static_cast<std::uint32_t>(value);
        payload.insert(payload.end(),
                       {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                        static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
    }
    payload.insert(payload.end(), {0xFF, 0xFF, option});
    return Reply(TVQMsgResp::kOpcode, payload);
}

// A set-point row reply: number 4, the text (16 bytes), list index 1, the fixed decimal
// point byte, the limits flag, maximum and minimum, and the option byte.
Frame SetPointReply(std::uint8_t fixedDecimalPoint, std::uint8_t limits, std::int32_t maximum,
                    std::uint8_t option, const std::string& text = "Row") {
    Frame payload = {0, 0, 0, 4};
    std::string cells = text;
    cells.resize(16, ' ');
    payload.insert(payload.end(), cells.begin(), cells.end());
    payload.insert(payload.end(), {0xFF, 0xFF, 0, 1, fixedDecimalPoint, limits});
    const auto bits = static_cast<std::uint32_t>(maximum);
    payload.insert(payload.end(),
                   {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
                    static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
    payload.insert(payload.end(), {0, 0, 0, 0, 0xFF, 0xFF, option});
    return Reply(TVQMsgResp::kOpcode, payload);
}

// The message record through the project file's lines and back.
TVQMessage Saved(const TVQMessage& message, const TVQPanel& panel) {
    TVQLineWriter out;
    message.Write(out);
    TVQLineReader in(out.Text());
    TVQMessage read(&panel);
    EXPECT_TRUE(read.Read(in, 1));
    return read;
}

struct PanelReplyCase {
    const char* what;
    int model;
    Frame reply;
};

// Finding: a data item read from a panel keeps the limit values (and, with a PLC-controlled
// decimal point, the fixed position) the reply carries; the project file keeps them only
// when they are in use, but the record's equality compares them always. A project read
// from a panel, saved and opened again is then "different from the panel" on verify.
// Equality should compare what is in use (TVQReadWriteTag::operator==: maximum and
// minimum only with limits present, the fixed position only without a PLC-controlled
// decimal point), as the file does.
TEST(RecordRoundTrip, AMessageReadFromAPanelEqualsItselfAfterASave) {
    const PanelReplyCase cases[] = {
        {"standard message without limits", 1, StandardReply("T=\x82\x83\x84", 0, 500, -5)},
        {"set-point row without limits", 5, SetPointReply(2, 0, 10000, 0)},
        {"set-point row with a PLC-controlled decimal point", 5, SetPointReply(2, 1, 10000, 0x02)},
    };
    for (const PanelReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TVQProject project;
        const TVQPanel& panel = project.AddPanel(c.model);
        const TVQMsgResp reply(c.reply, &panel);
        ASSERT_FALSE(reply.IsEmptySlot());
        EXPECT_TRUE(Saved(reply.Message(), panel) == reply.Message());
    }
}

// Finding: a line feed or carriage return in a text read from a panel is kept in the
// message, but the project file leaves line breaks out of every value, so the saved text
// loses that byte and the message is no longer equal. A panel can only hold such a byte
// from another program; the reply decoder should take it for a space
// (TVQMsgResp::PlainPanelText), which the file keeps. The set-point row's description
// is a text of its own and came through unchanged at first; a marker byte in it would
// give a set-point row a second data item.
TEST(RecordRoundTrip, ALineBreakInATextReadFromAPanelSurvivesASave) {
    const PanelReplyCase cases[] = {
        {"line feed in a message", 1, StandardReply("T=\x82\x83\x84\n\x88\x89", 1, 500, -5)},
        {"carriage return in a message", 1, StandardReply("T=\x82\x83\x84\r\x88\x89", 1, 500, -5)},
        {"carriage return in a set-point row", 5, SetPointReply(2, 1, 10000, 0, "Item\r\rq")},
        {"line feed and markers in a set-point row", 5, SetPointReply(2, 1, 10000, 0, "\n8\xFE\xFF\xFD\xFC")},
    };
    for (const PanelReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TVQProject project;
        const TVQPanel& panel = project.AddPanel(c.model);
        const TVQMsgResp reply(c.reply, &panel);
        EXPECT_TRUE(Saved(reply.Message(), panel) == reply.Message());
        const char* notInText = c.model == 5 ? "\r\n\xFC\xFD\xFE\xFF" : "\r\n";
        EXPECT_EQ(reply.Message().Text().find_first_of(notInText), std::string::npos);
    }
}

TEST(RecordRoundTrip, AMessageReadFromAPanelWithItsLimitsInUseEqualsItselfAfterASave) {
    TVQProject project;
    const TVQPanel& panel = project.AddPanel(1);
    const TVQMsgResp reply(StandardReply("T=\x82\x83\x84", 1, 500, -5), &panel);
    EXPECT_TRUE(Saved(reply.Message(), panel) == reply.Message());
}

// The frame a message goes out with.
Frame WriteFrame(const TVQMessage& message, const TVQPanel& panel) {
    TVQWriteMsgCmd write(message, TVQWriteMsgCmd::kNoFirstLocal, panel.IsSetPointPanel(), false);
    return Bytes(write.BuildFrame());
}

// Finding: a reply text in which more than one code repeats, or which holds bytes
// 0xFC-0xFF that are no code at all, decodes to a text with several decimal-point markers
// (0xFC). No text the program writes looks like that, and the writer cannot send it back
// as it came: each read and write moves the markers on. The reply decoder should give at
// most the one decimal-point marker of data item 1 and take stray bytes 0xFC-0xFF for
// plain text (TVQMsgResp::DecodeText).
TEST(RecordRoundTrip, AMessageReadFromAPanelGoesOutAsItCameBack) {
    // The replies the fuzzer found: a folder whose text holds the code 0x97 and two bytes
    // 0xFC, and a text in which the codes 0x83 and 0x84 both repeat.
    const Frame literalMarkers =
        Reply(TVQMsgResp::kOpcode,
              {0xAE, 0x00, 0xFE, 0x04, 0x54, 0x3D, 0x97, 0xFC, 0xB4, 0x00, 0x02, 0x56, 0xCC, 0xEF, 0xFC,
               0xB4, 0x00, 0x00, 0x00, 0x06, 0x2B, 0x53, 0x65, 0xEF, 0xFC, 0xB4, 0x00, 0x00, 0x00, 0x06,
               0x2B, 0x53, 0x65, 0x74, 0x75, 0x70, 0x20, 0xFF, 0xFF, 0xFF, 0x40, 0x97, 0x98, 0xFF, 0x4A});
    const Frame twoRepeatedCodes = StandardReply("\x82\x83\x84\x84T= \x88\x89 \x83\x84", 1, 99, 1, 0x02);
    // Later ones: a code that repeats without a PLC-controlled decimal point (the writer
    // sends a decimal-point marker only with one, so the marker came back as a space), and
    // a folder whose "+" place holds a code that repeats in the text, and a repeated code
    // left of a higher one (the decimal point was marked before every cell was known).
    const Frame repeatedWithoutPlcPoint = StandardReply("Item \x84 \x8EItem \x84\xD7", 1, 99, 1, 0x00);
    Frame codeInPlaceOfThePlus = StandardReply("\x84\x84T", 1, 99, 1, 0x02);
    codeInPlaceOfThePlus[29] = 1;
    const Frame codesOutOfOrder = StandardReply("T=\x83\x83\x84", 1, 99, 1, 0x02);
    for (const Frame& found :
         {literalMarkers, twoRepeatedCodes, repeatedWithoutPlcPoint, codeInPlaceOfThePlus, codesOutOfOrder}) {
        TVQProject project;
        const TVQPanel& panel = project.AddPanel(3);
        const TVQMsgResp first(found, &panel);
        const Frame frame = WriteFrame(first.Message(), panel);
        ASSERT_FALSE(frame.empty());
        const TVQMsgResp second(EchoAsReply(frame, TVQMsgResp::kOpcode, 2), &panel);
        EXPECT_EQ(WriteFrame(second.Message(), panel), frame);
    }
}

TEST(RecordRoundTrip, AMessageWithItsCodesGoesOutAsItCameBack) {
    TVQProject project;
    const TVQPanel& panel = project.AddPanel(3);
    const TVQMsgResp first(StandardReply("T=\x82\x83\x84\x84 \x88\x89 \xAD", 1, 99, 1, 0x02), &panel);
    const Frame frame = WriteFrame(first.Message(), panel);
    ASSERT_FALSE(frame.empty());
    const TVQMsgResp second(EchoAsReply(frame, TVQMsgResp::kOpcode, 2), &panel);
    EXPECT_EQ(WriteFrame(second.Message(), panel), frame);
    EXPECT_EQ(second.Message().Text(), first.Message().Text());
}

}  // namespace
}  // namespace vq::test
