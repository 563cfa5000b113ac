/*
 * Converts decimal text to 16-bit or 32-bit numbers through the CSarvel library, writing to a
 * local first so that the caller's value changes only on success.
 */
#include "TVQIdecNumber.h"

#include <string>
#include <vector>

#include "plcutil/CSarvel.h"

namespace vq {

namespace {

// The library takes a writable, zero-terminated text.
std::vector<char> Terminated(std::string_view text) {
    // A string_view may be a slice of a longer text with no terminator of its own, hence the copy.
    // Empty text still gives a valid buffer holding just the terminator.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return buffer;
}

}  // namespace

bool TVQIdecNumber::ToUnsigned16(std::string_view text, std::uint16_t& value, int& error) {
    std::vector<char> buffer = Terminated(text);
    CSarvel sarvel;
    std::uint16_t converted = 0;
    error = 0;
    if (!sarvel.StringtoValue(buffer.data(), &converted, DT_UNSIGNED_DEC, &error)) {
        return false;
    }
    value = converted;
    return true;
}

bool TVQIdecNumber::ToUnsigned32(std::string_view text, std::uint32_t& value, int& error) {
    std::vector<char> buffer = Terminated(text);
    CSarvel sarvel;
    std::uint32_t converted = 0;
    error = 0;
    if (!sarvel.StringtoLongValue(buffer.data(), &converted, DT_UNSIGNED_DEC, &error)) {
        return false;
    }
    value = converted;
    return true;
}

}  // namespace vq
