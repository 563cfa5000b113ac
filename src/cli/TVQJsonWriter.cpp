/*
 * Builds one JSON object as text, field by field. The Add methods turn a value into JSON and pass
 * it to Field, which appends it to body_ with a comma where one is needed. Quote makes a JSON
 * string of the bytes it gets: well-formed UTF-8 is kept, control characters and stray bytes are
 * escaped. Field, List and AddJson insert values that are JSON already and don't check them, so
 * plain text must be quoted first. Fields stay in the order they were added, and duplicate keys
 * are not detected.
 */
#include "TVQJsonWriter.h"

#include <cstdio>

namespace vq {

namespace {

void AppendEscape(std::string& out, unsigned value) {
    // Six characters and the closing zero fit in the 8 bytes as long as value is at most FFFF; the
    // callers pass single bytes.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", value);
    out += escape;
}

// The length of the well-formed UTF-8 sequence at text[at], 0 when there is none.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    // low and high limit the second byte only; later ones may be 80 to BF. E0 80 80 is refused
    // because its second byte is below A0.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Checked before the loop reads on, so a sequence cut off by the end of the text, such as E2
    // 82, counts as malformed.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        const unsigned min = i == 1 ? low : 0x80;
        const unsigned max = i == 1 ? high : 0xBF;
        if (next < min || next > max) return 0;
    }
    return length;
}

}  // namespace

std::string TVQJsonWriter::Quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = Utf8Length(text, i); length > 0) {
                out.append(text, i, length);
                i += length;
            } else {
                AppendEscape(out, c);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendEscape(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string TVQJsonWriter::List(const std::vector<std::string>& values) {
    std::string out = "[";
    // A size above 1 means a value already follows the bracket. The values 1 and 2 give [1,2], and
    // no values give [].
    for (const std::string& value : values) out += (out.size() > 1 ? "," : "") + value;
    return out + "]";
}

TVQJsonWriter& TVQJsonWriter::Field(const std::string& key, const std::string& json) {
    body_ += (body_.empty() ? "" : ",") + Quote(key) + ":" + json;
    return *this;
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key, const std::string& text) {
    return Field(key, Quote(text));
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key, int number) {
    return Field(key, std::to_string(number));
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key, bool value) {
    return Field(key, value ? "true" : "false");
}

std::string TVQJsonWriter::Number(double number, int decimals) {
    char text[64];
    // Fixed decimals and no exponent: 1.5 with 2 decimals gives 1.50.
    std::snprintf(text, sizeof text, "%.*f", decimals, number);
    return text;
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key, double number, int decimals) {
    return Field(key, Number(number, decimals));
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key, const std::vector<std::string>& texts) {
    std::vector<std::string> quoted;
    for (const std::string& text : texts) quoted.push_back(Quote(text));
    return Field(key, List(quoted));
}

TVQJsonWriter& TVQJsonWriter::Add(const std::string& key,
                                  const std::vector<std::pair<std::string, std::string>>& fields) {
    // The inner object has its own body_, so its commas are counted apart from those of the outer
    // one.
    TVQJsonWriter object;
    for (const auto& [name, value] : fields) object.Add(name, value);
    return Field(key, object.Text());
}

TVQJsonWriter& TVQJsonWriter::AddJson(const std::string& key, const std::string& json) {
    return Field(key, json);
}

}  // namespace vq
