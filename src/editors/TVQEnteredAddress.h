// The address an editor hands to its rules: the text of an address field, or from a
// tag-name selector the tag name, a TAB and the tag's map entry. The part after the first
// TAB is the address that is checked; the part before it is the tag name. A text without
// a TAB is all address; a single TAB is no address and no tag name.
#pragma once

#include <string>

namespace vq {

struct TVQEnteredAddress {
    std::string tagName;
    std::string address;

    static TVQEnteredAddress Split(const std::string& entered);
    // What a tag-name selector hands over for a tag name and its map entry.
    static std::string Join(const std::string& tagName, const std::string& mapEntry);
};

}  // namespace vq
