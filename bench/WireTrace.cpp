/*
 * Reads a trace line by line and keeps a small state between lines: the last caption decides
 * whether hex words count as sent or received.
 */
#include "WireTrace.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace vq::bench {

namespace {

// "aa", "0f" or the "**" of a masked byte.
bool IsByte(const std::string& word) {
    if (word == "**") return true;
    return word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
           std::isxdigit(static_cast<unsigned char>(word[1]));
}

}  // namespace

WireTrace::WireTrace(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) Count(line);
    if (!answered_) ++unanswered_;
}

void WireTrace::Count(const std::string& line) {
    if (line.rfind("I said:", 0) == 0) {
        // The previous command is settled when the next one starts; answered_ begins as true, so
        // the first command adds nothing.
        if (!answered_) ++unanswered_;
        ++commands_;
        sending_ = true;
        answered_ = false;
        return;
    }
    if (line.rfind("Panel said:", 0) == 0) {
        sending_ = false;  // the caption comes even when nothing does
        return;
    }
    if (line.rfind("--", 0) == 0) return;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        if (!IsByte(word)) continue;
        (sending_ ? sent_ : received_) += 1;
        if (!sending_) answered_ = true;
    }
}

}  // namespace vq::bench
