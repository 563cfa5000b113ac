// The canonical Think & Do text of an encoded address, such as '1-N5' or 'F1'.
#pragma once

#include <string>

#include "TTndEncodedAddress.h"

namespace vq {

class TTndAddressRebuilder {
public:
    enum class Result {
        Ok,
        BadStation,       // above 247 and not "none": refused without a message
        BadAreaCode,      // above 3
        OffsetOutOfArea,  // outside the area's offsets
        NoCanonicalName,  // no named element starts at the offset
    };

    // Clears text and writes the canonical text into it when the result is Ok.
    static Result Build(const TTndEncodedAddress& address, std::string& text);
    // The message for a failed Build; nullptr for a failure that stays silent.
    static const char* MessageFor(Result result);
};

}  // namespace vq
