// The texts this module shows, byte for byte ("Merrow" belongs to the text).
#pragma once

namespace vq::tnd {

// Collects the error texts as constants, so that code reporting a failure picks its text by name.
// Some differ only in capitals, a full stop or a trailing space; those differences belong to the
// texts and must survive edits.
inline constexpr const char* kTooLongTndForm =
    "Error T02_3:  Invalid Address (Length of address string exceeds maximum possible address length).";
// The words of kTooLongTndForm without the closing full stop, so the two cannot share one
// constant.
inline constexpr const char* kTooLongMapForm =
    "Error T02_3:  Invalid Address (Length of address string exceeds maximum possible address length)";
inline constexpr const char* kInvalidAddressType = "Error T02_2:  Invalid Address Type";
inline constexpr const char* kIndexTooLong = "Error T02_3:  Invalid Address";
inline constexpr const char* kBadMapEntry =
    "Error T02_3:  Invalid Address (Not getting correct string from T&D map file).";
inline constexpr const char* kInvalidIndex = "Error T02_3:  Invalid Address (Invalid Merrow Index).";
inline constexpr const char* kConvertFailed =
    "Error T02_3:  Invalid Address (Error Converting Think and Do Address to Modbus Address).";
inline constexpr const char* kStationTooLong = "Error T02_1:  Invalid station number";
// Differs from kStationTooLong in its capitals only.
inline constexpr const char* kStationTooLarge = "Error T02_1:  Invalid Station Number";
inline constexpr const char* kBadFirstDigit = "Error T02_3:  Invalid Address";
inline constexpr const char* kOffsetOutOfArea = "Error T02_3:  Invalid address";
inline constexpr const char* kCannotRebuild =
    "Error T02_3:  Invalid Address (Unable to rebuild the address).";
inline constexpr const char* kRebuildAreaCode = "Error T02_2:  Invalid Address Type";
// Ends in a space, unlike kIndexTooLong and kBadFirstDigit.
inline constexpr const char* kRebuildOffset = "Error T02_3:  Invalid Address ";
inline constexpr const char* kAtrNotRead = "Error M02_5:  Unable to open PLC attributes file (*.atr).";
inline constexpr const char* kAtrNotSaved = "Error M03_7:  Unable to save PLC attributes file (*.atr).";
// The text of kAtrNotSaved with a second sentence straight after its full stop.
inline constexpr const char* kAtrNotSavedByDialog =
    "Error M03_7:  Unable to save PLC attributes file (*.atr).Unable to save the attributes";

}  // namespace vq::tnd
