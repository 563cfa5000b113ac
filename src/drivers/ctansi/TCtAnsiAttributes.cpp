/*
 * Maps the drive settings to nine stored bytes and back. ToBytes and FromBytes use the same
 * offsets, and CSarvel translates the serial enums to and from their byte codes, so enum values
 * are not stored directly.
 */
#include "TCtAnsiAttributes.h"

namespace vq {

namespace {

// The offsets count up from 0 to kTimeOut at 8, and kCount must stay one above the last. Inserting
// an entry in the middle would shift the later bytes and misread existing records.
enum Offset : std::size_t {
    kGroup = 0,
    kUnit,
    kBaudRate,
    kParity,
    kStopBits,
    kRs485,
    kControlRts,
    kRequireCts,
    kTimeOut,
};

}  // namespace

std::vector<std::uint8_t> TCtAnsiAttributes::ToBytes(CSarvel& sarvel) const {
    std::vector<std::uint8_t> bytes(kCount, 0);
    bytes[kGroup] = group;
    bytes[kUnit] = unit;
    bytes[kBaudRate] = sarvel.ConvertBaudrateEnumtoUnsignedChar(baudRate);
    bytes[kParity] = sarvel.ConvertParityEnumtoUnsignedChar(parity);
    bytes[kStopBits] = sarvel.ConvertStopEnumtoUnsignedChar(stopBits);
    // Any wiring that FromBytes took as RS-485 is written back as 1.
    bytes[kRs485] = rs485 ? 1 : 0;
    bytes[kControlRts] = sarvel.ConvertControlRTSEnumtoUnsignedChar(controlRts);
    bytes[kRequireCts] = sarvel.ConvertRequireCTSEnumtoUnsignedChar(requireCts);
    bytes[kTimeOut] = timeOut;
    return bytes;
}

TCtAnsiAttributes TCtAnsiAttributes::FromBytes(const std::vector<std::uint8_t>& bytes, CSarvel& sarvel) {
    TCtAnsiAttributes attributes;
    // A record that is too short gives the complete defaults rather than a partly filled one;
    // surplus bytes are ignored.
    if (bytes.size() < kCount) {
        return attributes;
    }
    attributes.group = bytes[kGroup];
    attributes.unit = bytes[kUnit];
    attributes.baudRate = sarvel.ConvertUnsignedChartoBaudEnum(bytes[kBaudRate]);
    attributes.parity = sarvel.ConvertUnsignedChartoParityEnum(bytes[kParity]);
    attributes.stopBits = sarvel.ConvertUnsignedChartoStopEnum(bytes[kStopBits]);
    const RS232_422_485 wiring = sarvel.ConvertUnsignedChartoRS232Enum(bytes[kRs485]);
    attributes.rs485 = wiring == RS_422 || wiring == RS_485;
    attributes.controlRts = sarvel.ConvertUnsignedChartoControlRTSEnum(bytes[kControlRts]);
    attributes.requireCts = sarvel.ConvertUnsignedChartoRequireCTSEnum(bytes[kRequireCts]);
    attributes.timeOut = bytes[kTimeOut];
    return attributes;
}

}  // namespace vq
