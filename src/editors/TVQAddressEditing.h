// How every editor takes an entered address into a tag: the text of an address field, or
// a tag-name selector's tag name, TAB and map entry, checked by the project's driver
// module and rewritten as its canonical text (a map entry is kept as it is).
#pragma once

#include <cstdint>
#include <string>

namespace vq {

class TVQProject;
class TVQTag;

class TVQAddressEditing {
public:
    // An empty address empties the tag (value type valueType). Otherwise the address is
    // checked with the access needed (TVQPlcManager::kAccess...) and valueType; on
    // success the tag takes the address information, the address text (canonical unless
    // keepText), the tag name and valueType. A refusal has shown the driver's message
    // and leaves the tag as it was.
    static bool Take(const TVQProject& project, const std::string& entered, int access, std::int32_t valueType,
                     bool keepText, TVQTag& tag);
    // A tag that came from elsewhere (the clipboard) checked again as it stands, with
    // the access needed and its own value type: an accepted address gets its address
    // information, a refused one is emptied. False when it was emptied.
    static bool KeepIfAccepted(const TVQProject& project, int access, TVQTag& tag);
};

}  // namespace vq
