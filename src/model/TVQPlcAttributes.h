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

    // Same encoded address length, same attribute bytes and the same PLC name; the
    // module path is not compared.
    bool operator==(const TVQPlcAttributes& other) const;

    // PLC name, driver module path, encoded address length, the byte count and one line
    // per byte.
    void Write(TVQLineWriter& out) const;
    // False (the block unchanged) when a length, the count or a byte does not fit.
    bool Read(TVQLineReader& in);

    // Attribute bytes 0 and 1 exist.
    bool HasIds() const { return bytes_.size() >= 2; }
    // Attribute byte 0 / 1; 0 when the block holds fewer bytes.
    std::uint8_t ManufacturerId() const;
    std::uint8_t ModelId() const;

    const std::string& PlcName() const { return plcName_; }
    void SetPlcName(const std::string& name) { plcName_ = name; }
    const std::string& ModulePath() const { return modulePath_; }
    void SetModulePath(const std::string& path) { modulePath_ = path; }
    std::int32_t EncodedAddressLength() const { return encodedAddressLength_; }
    void SetEncodedAddressLength(std::int32_t length) { encodedAddressLength_ = length; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    void SetBytes(const std::vector<std::uint8_t>& bytes) { bytes_ = bytes; }

private:
    std::string plcName_;
    std::string modulePath_;
    std::int32_t encodedAddressLength_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vq
