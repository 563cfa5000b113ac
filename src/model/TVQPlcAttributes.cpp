#include "TVQPlcAttributes.h"

#include "TVQLineReader.h"
#include "TVQLineWriter.h"

namespace vq {

bool TVQPlcAttributes::operator==(const TVQPlcAttributes& other) const {
    return encodedAddressLength_ == other.encodedAddressLength_ && bytes_ == other.bytes_ &&
           plcName_ == other.plcName_;
}

std::uint8_t TVQPlcAttributes::ManufacturerId() const { return bytes_.size() >= 1 ? bytes_[0] : 0; }

std::uint8_t TVQPlcAttributes::ModelId() const { return bytes_.size() >= 2 ? bytes_[1] : 0; }

void TVQPlcAttributes::Write(TVQLineWriter& out) const {
    out.WriteLine(plcName_);
    out.WriteLine(modulePath_);
    out.WriteNumber(encodedAddressLength_);
    out.WriteNumber(static_cast<std::int64_t>(bytes_.size()));
    for (const std::uint8_t byte : bytes_) out.WriteNumber(byte);
}

bool TVQPlcAttributes::Read(TVQLineReader& in) {
    std::string name = in.ReadLine();
    std::string path = in.ReadLine();
    std::int64_t length = 0;
    std::int64_t count = 0;
    if (!in.ReadInRange(0, kMaxEncodedAddressLength, length) || !in.ReadInRange(0, kMaxBytes, count)) {
        return false;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (std::uint8_t& byte : bytes) {
        std::int64_t value = 0;
        if (!in.ReadInRange(0, 255, value)) return false;
        byte = static_cast<std::uint8_t>(value);
    }
    plcName_ = std::move(name);
    modulePath_ = std::move(path);
    encodedAddressLength_ = static_cast<std::int32_t>(length);
    bytes_ = std::move(bytes);
    return true;
}

}  // namespace vq
