/*
 * Turns stored attribute bytes into the three wire forms, which differ only in where the check
 * stands and its byte order. DataOf validates the stored bytes, Unchecked copies them with the
 * larger length, and the public methods add the CRC. An empty result from DataOf passes through
 * each step to the caller.
 */
#include "TVQPlcAttrData.h"

#include "Crc16.h"
#include "TVQByteOrder.h"

namespace vq {

namespace {

// length + 2 (LE) followed by the data, without the check.
std::optional<std::vector<std::uint8_t>> Unchecked(std::span<const std::uint8_t> attributeBytes) {
    const auto data = TVQPlcAttrData::DataOf(attributeBytes);
    if (!data) return std::nullopt;
    const std::size_t length = data->size();
    // The increased length must still fit its 16-bit field.
    if (length + 2 > 0xFFFF) return std::nullopt;
    std::vector<std::uint8_t> out(2);
    byteorder::PutLE16(out.data(), static_cast<std::uint16_t>(length + 2));
    // The stored length field is skipped because the new one replaces it: 05 00 AA BB CC becomes
    // 07 00 AA BB CC, and the two check bytes then make it 7 bytes long.
    out.insert(out.end(), data->begin() + 2, data->end());
    return out;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> TVQPlcAttrData::DataOf(
    std::span<const std::uint8_t> attributeBytes) {
    // At least 34 bytes are needed before the length field can be read.
    if (attributeBytes.size() < kHeaderSize + 2) return std::nullopt;
    const auto data = attributeBytes.subspan(kHeaderSize);
    if (byteorder::LE16(data.data()) != data.size()) return std::nullopt;
    return data;
}

std::optional<std::vector<std::uint8_t>> TVQPlcAttrData::TrailingCheckBE(
    std::span<const std::uint8_t> attributeBytes) {
    auto out = Unchecked(attributeBytes);
    if (!out) return out;
    const std::uint16_t crc = Crc16(out->data(), out->size());
    out->push_back(static_cast<std::uint8_t>(crc >> 8));
    out->push_back(static_cast<std::uint8_t>(crc));
    return out;
}

std::optional<std::vector<std::uint8_t>> TVQPlcAttrData::LeadingCheck(
    std::span<const std::uint8_t> attributeBytes) {
    auto out = Unchecked(attributeBytes);
    if (!out) return out;
    const std::uint16_t crc = Crc16(out->data(), out->size());
    const std::uint8_t check[2] = {static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8)};
    // The CRC is computed before this insertion, so it covers the length and the data but not
    // itself.
    out->insert(out->begin() + 2, check, check + 2);
    return out;
}

std::optional<std::vector<std::uint8_t>> TVQPlcAttrData::TrailingCheckLE(
    std::span<const std::uint8_t> attributeBytes) {
    auto out = Unchecked(attributeBytes);
    if (!out) return out;
    const std::uint16_t crc = Crc16(out->data(), out->size());
    out->push_back(static_cast<std::uint8_t>(crc));
    out->push_back(static_cast<std::uint8_t>(crc >> 8));
    return out;
}

}  // namespace vq
