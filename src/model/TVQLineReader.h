// Reads the lines of a project file (or of a record text held in memory) one value per
// line. A line ends at a line feed; a carriage return before it is dropped. Reading past
// the end gives empty lines; a number asked for there is noted, so that a file cut short
// can be told from a whole one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vq {

class TVQLineReader {
public:
    // Files larger than this are not read: no project or tag map comes near it.
    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

    static constexpr const char* kNotRegularText = "not a regular file";

    explicit TVQLineReader(std::string text);
    // A reader over the whole file at path; none when it is not a regular file that can be
    // read, or is larger than kMaxFileSize.
    static std::optional<TVQLineReader> Open(const std::string& path);
    // The same with a limit of its own; reason says why there is none ("No such file or
    // directory", "Is a directory", kNotRegularText, TooLargeText(limit)).
    static std::optional<TVQLineReader> Open(const std::string& path, std::size_t limit, std::string& reason);
    static std::string TooLargeText(std::size_t limit);
    // The file at path is a regular file that opens for reading.
    static bool CanOpen(const std::string& path);

    // The next line without its line break; empty past the end.
    std::string ReadLine();
    // The leading decimal integer of the next line (leading blanks and a sign allowed,
    // anything after the digits ignored); 0 for an empty or non-numeric line. Values
    // beyond the 64-bit range saturate.
    std::int64_t ReadNumber();
    // Exactly 1 is true.
    bool ReadFlag() { return ReadNumber() == 1; }
    // Any non-zero value is true.
    bool ReadNonZero() { return ReadNumber() != 0; }
    // The next number when it lies in low-high; false (value unchanged) otherwise.
    bool ReadInRange(std::int64_t low, std::int64_t high, std::int64_t& value);
    // The next number as 32 bits: from the lowest signed to the highest unsigned 32-bit
    // value, so "-1" and "4294967295" give the same bits; false outside that range.
    bool ReadBits32(std::uint32_t& value);
    bool ReadInt32(std::int32_t& value);

    // Whole file read.
    bool AtEnd() const { return position_ >= text_.size(); }
    // A number (or flag) was asked for after the last line. The writer puts a line break
    // after every value, so a whole file never runs out before a number: the file lost
    // lines. A text past the end reads as empty, as an empty last text whose line break
    // was lost does, and is not noted.
    bool NumberPastEnd() const { return numberPastEnd_; }
    // Back to the first line.
    void Rewind() {
        position_ = 0;
        numberPastEnd_ = false;
    }

    // The number at the start of a line, as ReadNumber takes it.
    static std::int64_t ParseNumber(std::string_view line);

private:
    std::string text_;
    std::size_t position_ = 0;
    bool numberPastEnd_ = false;
};

}  // namespace vq
