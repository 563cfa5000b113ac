// What a driver module returned when it validated a tag's address. The record begins
// with the module-visible PLC_ADDRESS_INFO, so a pointer to it can go straight to the
// module; the encoded bytes it points at are owned here and released with free().
#pragma once

#include <cstddef>
#include <cstdint>

#include "drivers/common/vqdriver.h"

namespace vq {

class TVQAddressInfo {
public:
    // Encoded addresses longer than this are refused.
    static constexpr std::size_t kMaxEncodedLength = 1024;

    TVQAddressInfo();
    ~TVQAddressInfo();
    TVQAddressInfo(const TVQAddressInfo& other);
    TVQAddressInfo& operator=(const TVQAddressInfo& other);
    TVQAddressInfo(TVQAddressInfo&& other) noexcept;
    TVQAddressInfo& operator=(TVQAddressInfo&& other) noexcept;

    // The module-visible part; its encoded pointer stays owned by this record.
    const PLC_ADDRESS_INFO& Plc() const { return plc_; }
    std::int32_t Access() const { return plc_.access; }
    std::int32_t Discrete() const { return plc_.discrete; }
    std::int32_t ItemCount() const { return plc_.itemCount; }
    void SetAccess(std::int32_t access) { plc_.access = access; }
    void SetDiscrete(std::int32_t discrete) { plc_.discrete = discrete; }
    void SetItemCount(std::int32_t count) { plc_.itemCount = count; }

    const std::uint8_t* Encoded() const { return plc_.encoded; }
    std::size_t EncodedLength() const { return encodedLength_; }
    bool HasEncoded() const { return plc_.encoded != nullptr && encodedLength_ > 0; }

    // Copies n bytes as the new encoded address; false (and nothing changed) when n is
    // above kMaxEncodedLength or the copy cannot be allocated.
    bool SetEncoded(const std::uint8_t* bytes, std::size_t n);
    // Takes over what a module filled: the access, discrete and item count fields and
    // the malloc'ed block of length bytes at filled.encoded (filled.encoded is set to
    // null). A block longer than kMaxEncodedLength is released and refused (false).
    bool Adopt(PLC_ADDRESS_INFO& filled, std::size_t length);
    // Releases the encoded bytes and zeroes every field.
    void Clear();

    // True when both hold the same first n encoded bytes. A record holding fewer than
    // n bytes takes part with the bytes it has, so nothing is read beyond a block.
    bool EncodedEquals(const TVQAddressInfo& other, std::size_t n) const;

private:
    void Release();
    void CopyFrom(const TVQAddressInfo& other);

    PLC_ADDRESS_INFO plc_;  // first member: the module's view of this record
    std::size_t encodedLength_ = 0;
};

}  // namespace vq
