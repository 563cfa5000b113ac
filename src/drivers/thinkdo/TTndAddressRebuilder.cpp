/*
 * Checks an encoded address step by step and writes its text only when every check has passed.
 * Station, area code, offset range and element name are tested in that order, and the first
 * failure decides the Result, which MessageFor turns into a message or silence.
 */
#include "TTndAddressRebuilder.h"

#include <cstdio>

#include "TTndMessages.h"
#include "TTndModbusArea.h"
#include "TTndReverseTable.h"

namespace vq {

TTndAddressRebuilder::Result TTndAddressRebuilder::Build(const TTndEncodedAddress& address,
                                                         std::string& text) {
    text.clear();
    // 255 passes as "no station", while 248 to 254 are refused.
    if (address.station != TTndEncodedAddress::kNoStation &&
        address.station > TTndEncodedAddress::kLastStation) {
        return Result::BadStation;
    }
    const TTndModbusAreaRow* area = TTndModbusArea::FromCode(address.areaCode);
    if (area == nullptr) return Result::BadAreaCode;
    if (!TTndModbusArea::HoldsOffset(*area, address.offset)) return Result::OffsetOutOfArea;
    const auto name = TTndReverseTable::NameOf(address.areaCode, address.offset);
    if (!name) return Result::NoCanonicalName;

    // snprintf rather than std::to_string: the latter leaves a unique symbol behind that
    // would keep the module from unloading.
    char number[16];
    // Station 1 with letters N and index 5 gives "1-N5"; without a station the prefix is left out,
    // as in "F1".
    if (address.station != TTndEncodedAddress::kNoStation) {
        std::snprintf(number, sizeof number, "%u-", static_cast<unsigned>(address.station));
        text = number;
    }
    text += name->letters;
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(name->index));
    text += number;
    return Result::Ok;
}

const char* TTndAddressRebuilder::MessageFor(Result result) {
    switch (result) {
        case Result::BadAreaCode:
            return tnd::kRebuildAreaCode;
        case Result::OffsetOutOfArea:
            return tnd::kRebuildOffset;
        case Result::NoCanonicalName:
            return tnd::kCannotRebuild;
        // Both leave the switch and return nullptr, so callers must test the pointer before
        // showing it.
        case Result::Ok:
        case Result::BadStation:
            break;
    }
    return nullptr;
}

}  // namespace vq
