#include "TVQPlcAttributes.h"

namespace vq {

bool TVQPlcAttributes::operator==(const TVQPlcAttributes& other) const {
    return encodedAddressLength_ == other.encodedAddressLength_ && bytes_ == other.bytes_ &&
           plcName_ == other.plcName_;
}

std::uint8_t TVQPlcAttributes::ManufacturerId() const { return bytes_.size() >= 1 ? bytes_[0] : 0; }

std::uint8_t TVQPlcAttributes::ModelId() const { return bytes_.size() >= 2 ? bytes_[1] : 0; }

}  // namespace vq
