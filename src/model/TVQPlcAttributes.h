// The project's PLC: its name and driver module, the size of an encoded address, and
// the PLC attribute bytes sent to the panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class TVQLineReader;
class TVQLineWriter;

class TVQPlcAttributes {
public:
    // The largest attribute file: the 32-byte head and the longest block its 16-bit
    // length can describe.
    static constexpr std::int64_t kMaxBytes = 32 + 65535;
    // Encoded addresses are at most this long (TVQAddressInfo).
    static constexpr std::int64_t kMaxEncodedAddressLength = 1024;

    TVQPlcAttributes() = default;

    // Same PLC name, encoded address length and attribute bytes. Deliberately not
    // compared: the module path, which says where this computer keeps the module.
    bool operator==(const TVQPlcAttributes& other) const { return compared_ == other.compared_; }

    // PLC name, driver module path, encoded address length, the byte count and one line
    // per byte.
    void Write(TVQLineWriter& out) const;
    // False (the block unchanged) when a length, the count or a byte does not fit.
    bool Read(TVQLineReader& in);

    // Attribute bytes 0 and 1 exist.
    bool HasIds() const { return Bytes().size() >= 2; }
    // Attribute byte 0 / 1; 0 when the block holds fewer bytes.
    std::uint8_t ManufacturerId() const;
    std::uint8_t ModelId() const;

    const std::string& PlcName() const { return compared_.plcName; }
    void SetPlcName(const std::string& name) { compared_.plcName = name; }
    const std::string& ModulePath() const { return modulePath_; }
    void SetModulePath(const std::string& path) { modulePath_ = path; }
    std::int32_t EncodedAddressLength() const { return compared_.encodedAddressLength; }
    void SetEncodedAddressLength(std::int32_t length) { compared_.encodedAddressLength = length; }
    const std::vector<std::uint8_t>& Bytes() const { return compared_.bytes; }
    std::vector<std::uint8_t>& Bytes() { return compared_.bytes; }
    void SetBytes(const std::vector<std::uint8_t>& bytes) { compared_.bytes = bytes; }

private:
    // The fields equality takes as they are. A new field belongs here unless it is
    // deliberately left out of the comparison, as the module path is.
    struct Compared {
        std::string plcName;
        std::int32_t encodedAddressLength = 0;
        std::vector<std::uint8_t> bytes;

        bool operator==(const Compared&) const = default;
    };

    Compared compared_;
    std::string modulePath_;
};

}  // namespace vq
