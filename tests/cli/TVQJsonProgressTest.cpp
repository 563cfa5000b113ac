// The --progress json lines: texts escaped so that any byte string is valid JSON, one line
// for each change of the progress window's state and none for what did not change, and
// the result line with what the command prints otherwise.
#include "TVQJsonProgress.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "JsonCheck.h"
#include "TVQJsonWriter.h"
#include "operations/TVQOperationContext.h"
#include "operations/TVQTransferState.h"

namespace vq {
namespace {

// The lines, the result's time left out (it is the clock's).
std::vector<std::string> Lines(const std::string& text) {
    // getline drops the line break, so each entry is one bare JSON object.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches only at the very start, so a line of another type skips
        // the regex. A result line must end in its seconds with exactly two decimals; otherwise
        // the failure prints the whole line.
        EXPECT_TRUE(line.rfind("{\"type\":\"result\"", 0) != 0 ||
                    std::regex_search(line, std::regex(",\"seconds\":[0-9]+\\.[0-9][0-9]\\}$")))
            << line;
        // Cuts the time but keeps the closing brace: `,"seconds":20.46}` at the end becomes `}`.
        // Lines of other types carry no such ending and pass unchanged.
        lines.push_back(std::regex_replace(line, std::regex(",\"seconds\":[0-9.]+\\}$"), "}"));
    }
    return lines;
}

// One text and the exact JSON it must give, quotation marks included. The text is a std::string
// because a zero byte would end a C string; such cases give their length explicitly.
struct QuoteCase {
    const char* what;
    std::string text;
    std::string json;
};

TEST(TVQJsonWriterTest, EveryTextBecomesAValidJsonString) {
    // Some literals are split before a C because C is a hex digit: written together, \xB0C would
    // be read as one escape, not as the byte B0 and a letter.
    const QuoteCase cases[] = {
        {"plain", "Writing Messages.", "\"Writing Messages.\""},
        {"quote and backslash", "say \"C:\\vq\"", "\"say \\\"C:\\\\vq\\\"\""},
        {"line breaks and tab", "Error C003\nNo such device\r\tx", "\"Error C003\\nNo such device\\r\\tx\""},
        {"other control bytes", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"a zero byte", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"UTF-8 as it is",
         "Temperatur \xC2\xB0"
         "C \xE2\x82\xAC \xF0\x9F\x94\xA5",
         "\"Temperatur \xC2\xB0"
         "C \xE2\x82\xAC \xF0\x9F\x94\xA5\""},
        {"the marker bytes of a message", "T=\xFF\xFF\xFC\xFE", "\"T=\\u00ff\\u00ff\\u00fc\\u00fe\""},
        {"Latin-1 degree sign",
         "20\xB0"
         "C",
         "\"20\\u00b0C\""},
        {"a cut sequence", "\xE2\x82", "\"\\u00e2\\u0082\""},
        {"an overlong form", "\xC0\xAF", "\"\\u00c0\\u00af\""},
        {"a surrogate", "\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The exact text pins the chosen form of escape, since JSON would allow several; the
        // syntax check after it guards against an expected text that is itself not valid JSON.
        EXPECT_EQ(TVQJsonWriter::Quote(c.text), c.json);
        EXPECT_TRUE(test::JsonCheck::IsValue(TVQJsonWriter::Quote(c.text)));
    }
    std::string everyByte;
    // Bytes in rising order never form a multi-byte sequence: C2 is followed by C3, not by a
    // continuation byte. So the whole upper half takes the path for invalid bytes.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_TRUE(test::JsonCheck::IsValue(TVQJsonWriter::Quote(everyByte)));
    // The check itself refuses what a script could not read.
    for (const std::string bad : {"\"\xFF\"", "\"a\nb\"", "{\"a\":1,}", "\"\\x\"", "\"\xC0\xAF\""}) {
        // Without these refusals, a check that accepted anything would let the expectations above
        // pass. The list has a raw FF, a raw line break, a trailing comma, an unknown escape and
        // an overlong form.
        EXPECT_FALSE(test::JsonCheck::IsValue(bad)) << bad;
    }
}

TEST(TVQJsonWriterTest, AnObjectKeepsItsFieldsInOrder) {
    TVQJsonWriter line;
    // Add returns the object it was called on, so calls chain and can go on in a later statement.
    // The last argument for seconds is the number of decimals: 20.456 with 2 is rounded to 20.46.
    line.Add("type", "result").Add("exit", 3).Add("ok", false).Add("seconds", 20.456, 2);
    line.Add("lines", std::vector<std::string>{"a", "b\"c"})
        .Add("information", TVQJsonProgress::Fields{{"Memory Size:", "32 KB"}});
    EXPECT_EQ(line.Text(),
              "{\"type\":\"result\",\"exit\":3,\"ok\":false,\"seconds\":20.46,\"lines\":[\"a\",\"b\\\"c\"],"
              "\"information\":{\"Memory Size:\":\"32 KB\"}}");
    EXPECT_TRUE(test::JsonCheck::IsValue(line.Text()));
    // An empty list is written as [], so a reader finds the field whether or not it has entries.
    EXPECT_EQ(TVQJsonWriter().Add("none", std::vector<std::string>{}).Text(), "{\"none\":[]}");
}

// A progress notification as the tests below feed it. Step 0 leaves the steps as they stand, and
// an empty message adds no status line.
TVQNotification Progress(int step, int percent, std::string message = std::string(), int model = 4) {
    TVQNotification n;
    n.kind = TVQNotification::Kind::kProgress;
    n.step = step;
    n.percent = percent;
    n.message = std::move(message);
    n.titleModel = model;
    return n;
}

// A title notification; with model 4 and port 0 the window's title becomes "COM Port - VQ-M2
// Panel".
TVQNotification Title(int model, int port) {
    TVQNotification n;
    n.kind = TVQNotification::Kind::kTitle;
    n.titleModel = model;
    n.port = port;
    return n;
}

// Six calls of Take give six lines even though one call gives none, because the first call writes
// both the title and the percentage. The message and the result bring the total to eight, and
// their order is part of the check.
TEST(TVQJsonProgressTest, OneLineForEachChangeOfTheWindowAndNoneForWhatStayed) {
    std::ostringstream out;
    TVQJsonProgress json(out, "/dev/pts/4");
    TVQTransferState state(TVQOperationContext::kRead);
    // The state takes the notification first, then the writer sees the whole state. It gets no
    // hint of what changed, so it has to compare with what it wrote before.
    const auto apply = [&](const TVQNotification& n, const std::string& current) {
        state.Apply(n, false);
        json.Take(state, current);
    };
    state.Started();
    json.Take(state, "");
    apply(Title(4, 0), "");
    // Only the step line follows: the percentage is still 0, as already written, so it is not
    // repeated.
    apply(Progress(13, 0), "Reading System Attributes");
    apply(Progress(0, 25), "Reading System Attributes");
    // The same notification again, which must add nothing to the output.
    apply(Progress(0, 25), "Reading System Attributes");
    // Step 17 changes neither the step list nor the percentage of 25, so the status text is the
    // one new line.
    apply(Progress(17, 25, "Reading message 1..."), "Reading System Attributes");
    json.Message("Project has been read from the panel successfully.", 0);
    json.SetDifferences({"message 12: text \"A\xB0\" on the PC, \"B\" in the panel"});
    // Code 3 becomes the word "different", and the message taken earlier is repeated inside this
    // line, so a script can read the outcome from the last line alone.
    json.Result(3);

    const std::vector<std::string> lines = Lines(out.str());
    // With a port name given, each line carries it directly after its type, so lines of several
    // ports can be told apart.
    const std::string tag = "\"port\":\"/dev/pts/4\"";
    const std::vector<std::string> expected = {
        "{\"type\":\"title\"," + tag + ",\"title\":\"Reading from Panel\"}",
        "{\"type\":\"percent\"," + tag + ",\"percent\":0,\"text\":\"0%\"}",
        "{\"type\":\"title\"," + tag + ",\"title\":\"COM Port - VQ-M2 Panel\"}",
        "{\"type\":\"step\"," + tag +
            ",\"current\":\"Reading System Attributes\",\"steps\":["
            "{\"step\":2,\"label\":\"Reading System Attributes\",\"started\":true,\"done\":false},"
            "{\"step\":3,\"label\":\"Reading Messages\",\"started\":false,\"done\":false},"
            "{\"step\":4,\"label\":\"Reading Tags\",\"started\":false,\"done\":false},"
            "{\"step\":5,\"label\":\"Reading PLC Attributes\",\"started\":false,\"done\":false}]}",
        "{\"type\":\"percent\"," + tag + ",\"percent\":25,\"text\":\"25%\"}",
        "{\"type\":\"status\"," + tag + ",\"status\":\"Reading message 1...\"}",
        "{\"type\":\"message\"," + tag +
            ",\"text\":\"Project has been read from the panel successfully.\",\"icon\":\"\"}",
        "{\"type\":\"result\"," + tag +
            ",\"result\":\"different\",\"exit\":3,\"message\":\"Project has been read from the panel "
            "successfully.\",\"messages\":[\"Project has been read from the panel successfully.\"],"
            "\"differences\":[\"message 12: text \\\"A\\u00b0\\\" on the PC, \\\"B\\\" in the panel\"]}",
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) EXPECT_TRUE(test::JsonCheck::IsValue(line)) << line;
}

// Built without a port name, the writer leaves the port field out instead of writing it empty.
TEST(TVQJsonProgressTest, AQuestionCarriesItsAnswerAndTheResultItsWord) {
    std::ostringstream out;
    TVQJsonProgress json(out);
    // The box's flags choose the icon word and the button's id becomes "No". A message without a
    // button id, as in the test before, has no answer field.
    json.Message("This command will clear the panel. Do you want to continue?", MB_YESNO | MB_ICONQUESTION,
                 IDNO);
    // Setting an empty list still puts "information":{} into the result, while the test before,
    // which never sets it, has no such field.
    json.SetInformation({});
    json.Result(1);
    EXPECT_EQ(
        Lines(out.str()),
        (std::vector<std::string>{
            "{\"type\":\"message\",\"text\":\"This command will clear the panel. Do you want to continue?\","
            "\"icon\":\"question\",\"answer\":\"No\"}",
            "{\"type\":\"result\",\"result\":\"failed\",\"exit\":1,\"message\":\"This command will clear the "
            "panel. Do you want to continue?\",\"messages\":[\"This command will clear the panel. Do you "
            "want "
            "to continue?\"],\"information\":{}}"}));
    // The first pair is spelled out because it gives the list its element type; the bare braces
    // after it could not. The words are compared by their characters, not by pointer.
    for (const auto& [code, word] :
         {std::pair{0, "success"}, {1, "failed"}, {2, "usage"}, {3, "different"}}) {
        EXPECT_STREQ(TVQJsonProgress::ResultWord(code), word);
    }
}

}  // namespace
}  // namespace vq
