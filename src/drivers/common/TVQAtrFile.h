// The attribute file (.atr) of a driver module: a 32-byte header carrying the ids of the
// module that wrote it, a 16-bit little-endian block length at offset 32 (counted from
// offset 32 to the end of the file) and the module's attribute bytes from offset 34 on.
// One object describes the file form of one module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq {

class TVQAtrFile {
public:
    static constexpr std::size_t kBlockLengthOffset = 32;
    static constexpr std::size_t kAttributesOffset = 34;

    TVQAtrFile(std::uint8_t manufacturerId, std::uint8_t modelId, std::uint8_t protocolCode,
               std::size_t attributeCount);

    std::uint8_t ManufacturerId() const { return manufacturerId_; }
    std::uint8_t ModelId() const { return modelId_; }
    std::size_t AttributeCount() const { return attributeCount_; }
    // Size of a complete file of this module.
    std::size_t FileSize() const { return kAttributesOffset + attributeCount_; }

    // The complete file for these attribute bytes (missing bytes are written as 0, extra
    // bytes are dropped, so the file always has this module's size).
    std::vector<std::uint8_t> Image(const std::vector<std::uint8_t>& attributes) const;

    // Creates or truncates the file and writes Image(attributes); false when the file
    // cannot be created or written completely.
    bool Write(const std::string& path, const std::vector<std::uint8_t>& attributes) const;

    // The attribute bytes of the file at path; nothing when it cannot be opened or is too
    // short to hold them.
    std::optional<std::vector<std::uint8_t>> ReadAttributes(const std::string& path) const;

    // True when the file opens and its first two bytes are this module's ids.
    bool Matches(const std::string& path) const;

    // True when path names a regular file that can be opened for reading.
    static bool Exists(const std::string& path);

    // Up to count bytes from the start of the file; nothing when it cannot be opened.
    static std::optional<std::vector<std::uint8_t>> ReadPrefix(const std::string& path, std::size_t count);

private:
    std::uint8_t manufacturerId_;
    std::uint8_t modelId_;
    std::uint8_t protocolCode_;
    std::size_t attributeCount_;
};

}  // namespace vq
