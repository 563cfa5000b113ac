// One JSON object on one line, built field by field in the order given. Texts are escaped
// so that any byte string makes valid JSON: quotes, backslashes and control characters as
// JSON escapes, well-formed UTF-8 as it is, and any other byte (the panels' own character
// set, the marker bytes of a message text) as the Latin-1 character of that value.
// Small and ours: the command line needs objects of texts, numbers and lists only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vq {

class TVQJsonWriter {
public:
    TVQJsonWriter& Add(const std::string& key, const std::string& text);
    TVQJsonWriter& Add(const std::string& key, const char* text) { return Add(key, std::string(text)); }
    TVQJsonWriter& Add(const std::string& key, int number);
    TVQJsonWriter& Add(const std::string& key, bool value);
    TVQJsonWriter& Add(const std::string& key, double number, int decimals);
    TVQJsonWriter& Add(const std::string& key, const std::vector<std::string>& texts);
    // An object of text fields, in the order given.
    TVQJsonWriter& Add(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& fields);
    // A field whose value is JSON already (an object or a list built by another writer).
    TVQJsonWriter& AddJson(const std::string& key, const std::string& json);

    // The object: "{...}" without a line end.
    std::string Text() const { return "{" + body_ + "}"; }

    // A text as a JSON string, quotes included.
    static std::string Quote(const std::string& text);
    // A number with this many decimals.
    static std::string Number(double number, int decimals);
    // A list of JSON values.
    static std::string List(const std::vector<std::string>& values);

private:
    TVQJsonWriter& Field(const std::string& key, const std::string& json);

    std::string body_;
};

}  // namespace vq
