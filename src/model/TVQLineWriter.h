// Writes the lines of a project file (carriage return + line feed after every value) or
// of a record text held in memory (line feed only).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

class TVQLineWriter {
public:
    static constexpr std::string_view kFileLineEnd = "\r\n";
    static constexpr std::string_view kTextLineEnd = "\n";

    // The file form.
    TVQLineWriter() = default;
    // A writer of the in-memory form (the editors' copy and paste).
    static TVQLineWriter ForText() { return TVQLineWriter(kTextLineEnd); }

    // One value and its line break. A line feed inside the value would split the record
    // and is left out; a carriage return stays, for the reader drops only the one before
    // the line feed.
    void WriteLine(std::string_view value);
    void WriteNumber(std::int64_t value);
    // 1 or 0.
    void WriteFlag(bool value) { WriteNumber(value ? 1 : 0); }

    const std::string& Text() const { return text_; }
    std::string TakeText();

private:
    explicit TVQLineWriter(std::string_view lineEnd) : lineEnd_(lineEnd) {}

    std::string_view lineEnd_ = kFileLineEnd;
    std::string text_;
};

}  // namespace vq
