/*
 * Assembles by hand the byte layouts of attribute files and register addresses, and puts
 * ready-encoded addresses into tags, so that no driver module has to run.
 */
#include "DriverDataBuilder.h"

#include "model/TVQTag.h"

namespace vq::test {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kLengthSize = 2;

}  // namespace

DriverDataBuilder::Bytes DriverDataBuilder::AttributeFile(std::uint8_t manufacturer, std::uint8_t model,
                                                          const Bytes& attributes) {
    Bytes file(kHeaderSize, 0);
    file[0] = manufacturer;
    file[1] = model;
    // The length counts its own two bytes: 3 attribute bytes give 5, stored as 05 00. Two bytes
    // hold at most 65535, so attributes may have up to 65533 bytes.
    const std::size_t length = kLengthSize + attributes.size();
    file.push_back(static_cast<std::uint8_t>(length & 0xFF));
    file.push_back(static_cast<std::uint8_t>(length >> 8));
    file.insert(file.end(), attributes.begin(), attributes.end());
    return file;
}

// For number 0x0102 the result is 255, type, 1, 2, 255.
DriverDataBuilder::Bytes DriverDataBuilder::RegisterAddress(std::uint8_t type, std::uint16_t number) {
    return {255, type, static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number & 0xFF), 255};
}

void DriverDataBuilder::SetAddress(TVQTag& tag, const std::string& text, const Bytes& encoded,
                                   std::int32_t valueType) {
    tag.SetAddress(text);
    tag.SetValueType(valueType);
    tag.AddressInfo().SetEncoded(encoded.data(), encoded.size());
}

}  // namespace vq::test
