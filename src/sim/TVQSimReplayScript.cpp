/*
 * Turns the text of a byte trace into a list of exchanges and compares frames with the traced
 * commands. Load reads the file and hands its text to Parse, which walks the lines as a small
 * state machine: a heading line chooses the block, and TakeBytes puts the bytes of the lines below
 * it into that block. Quoted makes a refused line fit for an error message. Masked bytes keep a
 * value of their own, which Matches accepts for any byte of a frame.
 */
#include "TVQSimReplayScript.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vq {

namespace {

// The most of a refused line the message shows.
constexpr std::size_t kQuotedBytes = 60;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string TVQSimReplayScript::Quoted(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < kQuotedBytes; ++i) {
        // Plain char may be signed; without this cast a byte from 0x80 up could go negative and
        // index outside kHex. Byte 0x1b comes out as \x1b: 0x1b >> 4 is 1, and 0x1b & 0x0f is 11,
        // the digit b.
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            // Whatever a terminal would act on is shown, not sent.
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 0x0f];
        }
    }
    text += '"';
    if (bytes.size() > kQuotedBytes) text += "...";
    return text;
}

bool TVQSimReplayScript::Load(const std::string& path, std::string& error) {
    // A folder reads as an empty file, a FIFO would wait for a writer.
    struct stat info {};
    // A stat that fails is let through, so that the open below reports the reason.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = path + ": " + (S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        // Parse starts its text with a line number or with a space, so this reads "path:12: ..."
        // or "path: no command ...".
        error = path + ":" + error;
        return false;
    }
    return true;
}

// The bytes are gathered aside first, so a refused line adds nothing to the block. A blank line is
// good and adds none.
bool TVQSimReplayScript::TakeBytes(const std::string& line, std::vector<Byte>& into) {
    std::istringstream words(line);
    std::vector<Byte> bytes;
    for (std::string word; words >> word;) {
        if (word == "**") {
            bytes.push_back(kMasked);
            continue;
        }
        if (word.size() != 2 || HexDigit(word[0]) < 0 || HexDigit(word[1]) < 0) return false;
        bytes.push_back(static_cast<Byte>(HexDigit(word[0]) * 16 + HexDigit(word[1])));
    }
    into.insert(into.end(), bytes.begin(), bytes.end());
    return true;
}

bool TVQSimReplayScript::Parse(const std::string& text, std::string& error) {
    exchanges_.clear();
    enum class Block { kNone, kCommand, kReply } block = Block::kNone;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A trace that went through Windows hands keeps its line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Notes must go before TakeBytes, which would refuse "--" as a byte. They leave the block
        // open, so bytes after a note still belong to it.
        if (line.rfind("-- ", 0) == 0 || line == "--") continue;
        if (line == "I said:") {
            exchanges_.push_back({{}, {}, number});
            block = Block::kCommand;
            continue;
        }
        if (line == "Panel said:") {
            // A reply before any command belongs to nothing this replay can answer.
            block = exchanges_.empty() ? Block::kNone : Block::kReply;
            continue;
        }
        // Lines outside a block are dropped but must still read as bytes; other text there is
        // refused.
        std::vector<Byte> ignored;
        // Taken anew for each line, because push_back may move the exchanges and leave an older
        // reference dangling.
        std::vector<Byte>& into = block == Block::kCommand ? exchanges_.back().command
                                  : block == Block::kReply ? exchanges_.back().reply
                                                           : ignored;
        if (!TakeBytes(line, into)) {
            error = std::to_string(number) + ": not a line of a byte trace: " + Quoted(line);
            return false;
        }
    }
    if (exchanges_.empty()) {
        error = " no command in it: a byte trace has \"I said:\" blocks";
        return false;
    }
    return true;
}

bool TVQSimReplayScript::Matches(const std::vector<Byte>& command, const std::vector<std::uint8_t>& frame) {
    if (command.size() != frame.size()) return false;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // Both sides are compared as int, so the mask, -1, is never mistaken for byte 0xff.
        if (command[i] != kMasked && command[i] != frame[i]) return false;
    }
    return true;
}

}  // namespace vq
