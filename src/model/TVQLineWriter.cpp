#include "TVQLineWriter.h"

#include <utility>

namespace vq {

void TVQLineWriter::WriteLine(std::string_view value) {
    for (const char c : value) {
        if (c != '\n') text_.push_back(c);
    }
    text_.append(lineEnd_);
}

void TVQLineWriter::WriteNumber(std::int64_t value) { WriteLine(std::to_string(value)); }

std::string TVQLineWriter::TakeText() {
    std::string text = std::move(text_);
    // A moved-from string has unspecified contents; clearing lets the writer start afresh.
    text_.clear();
    return text;
}

}  // namespace vq
