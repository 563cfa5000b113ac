#include "TTndAddressRebuilder.h"

#include "TTndMessages.h"
#include "TTndModbusArea.h"
#include "TTndReverseTable.h"

namespace vq {

TTndAddressRebuilder::Result TTndAddressRebuilder::Build(const TTndEncodedAddress& address,
                                                         std::string& text) {
    text.clear();
    if (address.station != TTndEncodedAddress::kNoStation &&
        address.station > TTndEncodedAddress::kLastStation) {
        return Result::BadStation;
    }
    const TTndModbusAreaRow* area = TTndModbusArea::FromCode(address.areaCode);
    if (area == nullptr) return Result::BadAreaCode;
    if (!TTndModbusArea::HoldsOffset(*area, address.offset)) return Result::OffsetOutOfArea;
    const auto name = TTndReverseTable::NameOf(address.areaCode, address.offset);
    if (!name) return Result::NoCanonicalName;

    if (address.station != TTndEncodedAddress::kNoStation) {
        text = std::to_string(address.station) + "-";
    }
    text += name->letters;
    text += std::to_string(name->index);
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
        case Result::Ok:
        case Result::BadStation:
            break;
    }
    return nullptr;
}

}  // namespace vq
