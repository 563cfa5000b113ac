// A strict reader of JSON text for the tests: whether a line is exactly one well-formed
// JSON value (RFC 8259) in valid UTF-8, so that a test can prove what a script will be able
// to read, without trusting the writer under test.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>

namespace vq::test {

// A recursive descent parser with a single cursor and no backtracking. A false result from a
// value's parser ends the whole check, so the cursor need not be restored after a failure.
class JsonCheck {
public:
    static bool IsValue(const std::string& text) {
        JsonCheck check(text);
        // The last comparison refuses anything left after the value: "{} " passes, "{} x" does
        // not.
        return check.Value() && check.Space() && check.at_ == text.size();
    }

private:
    explicit JsonCheck(const std::string& text) : text_(text) {}

    bool Space() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
        return true;
    }
    bool Take(char c) {
        // Skips white space even when the character does not match. Object and Array rely on this
        // around commas, colons and closing brackets.
        Space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(const char* word) {
        const std::string w(word);
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    bool Value() {
        Space();
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{':
                return Object();
            case '[':
                return Array();
            case '"':
                return String();
            case 't':
                return Word("true");
            case 'f':
                return Word("false");
            case 'n':
                return Word("null");
            default:
                // Any other character ends up here, and Number refuses it when it finds no digit.
                return Number();
        }
    }
    bool Object() {
        ++at_;
        if (Take('}')) return true;
        do {
            // String, unlike Value and Take, does not skip white space itself. As a key must
            // follow each comma, {"a":1,} fails here on the closing brace.
            Space();
            if (!String() || !Take(':') || !Value()) return false;
        } while (Take(','));
        return Take('}');
    }
    bool Array() {
        ++at_;
        if (Take(']')) return true;
        do {
            // After a comma a value is required, so [1,] fails: the bracket is no start of a
            // value.
            if (!Value()) return false;
        } while (Take(','));
        return Take(']');
    }
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        // False when no digit was consumed, which is how Number refuses a lone minus sign and
        // "1.".
        return at_ > start;
    }
    bool Number() {
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        if (!Digits()) return false;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!Digits()) return false;
        }
        return true;
    }
    bool String() {
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        ++at_;
        while (at_ < text_.size()) {
            // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
            // fall under the control character test below.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++at_ >= text_.size()) return false;
                const char e = text_[at_++];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i, ++at_) {
                        if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_])))
                            return false;
                    }
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return false;
                }
                continue;
            }
            if (c < 0x80) {
                ++at_;
                continue;
            }
            if (!Utf8()) return false;
        }
        // The text ended before the closing quote.
        return false;
    }
    // One well-formed multibyte UTF-8 sequence.
    bool Utf8() {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        // Leads 0x80 to 0xC1 get length 0. Leads above 0xF4 fall into the three-byte branch and
        // are refused by the next line.
        const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || at_ + length > text_.size()) return false;
        // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. E2
        // 82 AC gives 0x2, then 0x82, then 0x20AC.
        unsigned code = lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const unsigned minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past the Unicode range: E0 80 80 yields 0,
        // below the three-byte minimum 0x800, and ED A0 80 yields 0xD800.
        if (code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at_ += length;
        return true;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace vq::test
