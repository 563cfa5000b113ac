// Equality sees every field: each line of a record's line form is changed in turn, and
// where the record read back keeps the change, the record must no longer equal the
// original. A field the file holds but equality forgets fails here without the test
// naming it. The deliberate exceptions are the only lines let through: a tag's address
// text and tag name (tags compare by their encoded address, which the driver gives and
// the file does not hold), the value type of an empty tag, the panel's port number and
// the attribute block's module path.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RecordSupport.h"
#include "RecordingHost.h"
#include "model/TVQException.h"
#include "model/TVQLineReader.h"
#include "model/TVQMessage.h"
#include "model/TVQPanel.h"
#include "model/TVQPlcAttributes.h"
#include "model/TVQProject.h"

namespace vq {
namespace {

using test::JoinTextLines;
using test::LineForm;
using test::SplitTextLines;

bool IsNumberLine(const std::string& line) {
    const std::size_t digits = !line.empty() && line[0] == '-' ? 1 : 0;
    return line.size() > digits && line.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Another value for the line: a flag flipped, a number lowered (the largest value type,
// access type or decimal point position stays valid), a text lengthened.
std::string Changed(const std::string& line) {
    if (!IsNumberLine(line)) return line + "x";
    const std::int64_t value = TVQLineReader::ParseNumber(line);
    return std::to_string(value == 0 ? 1 : value - 1);
}

// Line i holds a tag's address and tag name, or the value type of a tag without an
// address: what tag equality deliberately leaves out.
bool IsUncomparedTagLine(const std::vector<std::string>& lines, std::size_t i) {
    if (lines[i].find('\t') != std::string::npos) return true;
    return i >= 1 && i + 1 < lines.size() && lines[i - 1] == "not used" && lines[i + 1].starts_with('\t');
}

template <class Record>
using Reader = std::function<std::optional<Record>(const std::string& lines)>;

// original is read back from its own lines first, so both sides went through the file.
template <class Record>
void ExpectEqualitySeesEveryLine(const Record& written, const Reader<Record>& read,
                                 const std::set<std::size_t>& notCompared) {
    const std::string text = LineForm(written);
    const std::optional<Record> original = read(text);
    ASSERT_TRUE(original.has_value());
    ASSERT_EQ(LineForm(*original), text);
    const std::vector<std::string> lines = SplitTextLines(text);
    std::size_t compared = 0;
    std::size_t changeable = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (notCompared.contains(i) || IsUncomparedTagLine(lines, i) || lines[i] == "not used") continue;
        ++changeable;
        std::vector<std::string> changedLines = lines;
        changedLines[i] = Changed(lines[i]);
        const std::optional<Record> changed = read(JoinTextLines(changedLines));
        // Refused, or read back as before (a line the reader skips or normalises): no
        // field keeps this change.
        if (!changed.has_value() || LineForm(*changed) == text) continue;
        ++compared;
        EXPECT_FALSE(*changed == *original)
            << "line " << i + 1 << " \"" << lines[i] << "\" changed to \"" << changedLines[i] << "\"";
    }
    // Guards against a harness that changes nothing. A switch that decides which lines
    // follow misreads them when it alone changes, so not every line can count.
    EXPECT_GT(compared * 2, changeable) << compared << " of " << changeable << " lines changed a field";
}

class RecordEqualityTest : public testing::Test {
protected:
    RecordEqualityTest() : scoped_(host_) { test::GiveAttributes(project_); }

    Reader<TVQPanel> PanelReader() {
        return [this](const std::string& lines) -> std::optional<TVQPanel> {
            TVQPanel panel(&project_, 1);
            TVQLineReader in(lines);
            try {
                if (!panel.Read(in, 1) || !in.AtEnd()) return std::nullopt;
            } catch (const TVQException&) {
                return std::nullopt;
            }
            return panel;
        };
    }

    TVQProject project_;

private:
    // Changed lines may show T007 or Z006 while they are read.
    test::RecordingHost host_;
    ScopedHost scoped_;
};

TEST_F(RecordEqualityTest, PanelsOfEveryModelCompareEveryLineButThePort) {
    constexpr std::size_t kPortLine = 1;
    for (std::int32_t model = 1; model <= 5; ++model) {
        SCOPED_TRACE(model);
        TVQPanel panel(&project_, model);
        test::FillEveryField(panel, 2);
        ExpectEqualitySeesEveryLine(panel, PanelReader(), {kPortLine});
    }
}

TEST_F(RecordEqualityTest, MessagesCompareEveryLine) {
    for (const std::int32_t model : {3, 5}) {
        SCOPED_TRACE(model);
        TVQPanel panel(&project_, model);
        test::FillEveryField(panel, 1);
        const Reader<TVQMessage> read = [&panel](const std::string& lines) {
            return TVQMessage::FromLines(lines, &panel);
        };
        for (const TVQMessage& message : panel.Messages()) {
            SCOPED_TRACE(message.Number());
            ExpectEqualitySeesEveryLine(message, read, {});
        }
    }
}

TEST_F(RecordEqualityTest, AttributeBlocksCompareEveryLineButTheModulePath) {
    constexpr std::size_t kModulePathLine = 1;
    const Reader<TVQPlcAttributes> read = [](const std::string& lines) -> std::optional<TVQPlcAttributes> {
        TVQPlcAttributes attributes;
        TVQLineReader in(lines);
        if (!attributes.Read(in) || !in.AtEnd()) return std::nullopt;
        return attributes;
    };
    ExpectEqualitySeesEveryLine(project_.Attributes(), read, {kModulePathLine});
}

}  // namespace
}  // namespace vq
