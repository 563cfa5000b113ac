/*
 * Owns one malloc'ed block of encoded address bytes beside the plain fields of the module's
 * structure. Blocks enter by copy through SetEncoded or by transfer through Adopt, and both leave
 * through Release, which frees the block and zeroes its length together. Copies duplicate the
 * block, while moves hand it over and empty the source, so no two records free the same block.
 */
#include "TVQAddressInfo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vq {

TVQAddressInfo::TVQAddressInfo() : plc_{} {}

TVQAddressInfo::~TVQAddressInfo() { Release(); }

TVQAddressInfo::TVQAddressInfo(const TVQAddressInfo& other) : plc_{} { CopyFrom(other); }

TVQAddressInfo& TVQAddressInfo::operator=(const TVQAddressInfo& other) {
    if (this != &other) {
        // CopyFrom replaces the block only when the source has bytes, so without this an old block
        // would survive assignment from an empty record.
        Clear();
        CopyFrom(other);
    }
    return *this;
}

TVQAddressInfo::TVQAddressInfo(TVQAddressInfo&& other) noexcept
    : plc_(other.plc_), encodedLength_(other.encodedLength_) {
    other.plc_ = PLC_ADDRESS_INFO{};
    other.encodedLength_ = 0;
}

TVQAddressInfo& TVQAddressInfo::operator=(TVQAddressInfo&& other) noexcept {
    if (this != &other) {
        Release();
        plc_ = other.plc_;
        encodedLength_ = other.encodedLength_;
        other.plc_ = PLC_ADDRESS_INFO{};
        other.encodedLength_ = 0;
    }
    return *this;
}

bool TVQAddressInfo::SetEncoded(const std::uint8_t* bytes, std::size_t n) {
    if (n > kMaxEncodedLength || (n > 0 && bytes == nullptr)) return false;
    std::uint8_t* copy = nullptr;
    if (n > 0) {
        // malloc, not new: the block may end up in a module's hands and is freed with free().
        copy = static_cast<std::uint8_t*>(std::malloc(n));
        if (copy == nullptr) return false;
        std::memcpy(copy, bytes, n);
    }
    // Released only after the copy is made, so a failed allocation changes nothing and bytes may
    // point into the current block.
    Release();
    plc_.encoded = copy;
    encodedLength_ = n;
    return true;
}

bool TVQAddressInfo::Adopt(PLC_ADDRESS_INFO& filled, std::size_t length) {
    std::uint8_t* block = filled.encoded;
    // Cleared on every path, refusal included, so the caller has nothing left to free.
    filled.encoded = nullptr;
    // Releasing here would free the very block being adopted. The stored length stays and the
    // length argument is ignored.
    if (block != nullptr && block == plc_.encoded) {
        // Handed our own block back: keep it as it is.
        plc_.access = filled.access;
        plc_.discrete = filled.discrete;
        plc_.itemCount = filled.itemCount;
        return true;
    }
    if (length > kMaxEncodedLength) {
        std::free(block);
        return false;
    }
    Release();
    plc_.encoded = block;
    encodedLength_ = block != nullptr ? length : 0;
    plc_.access = filled.access;
    plc_.discrete = filled.discrete;
    plc_.itemCount = filled.itemCount;
    return true;
}

void TVQAddressInfo::Clear() {
    Release();
    plc_ = PLC_ADDRESS_INFO{};
}

bool TVQAddressInfo::EncodedEquals(const TVQAddressInfo& other, std::size_t n) const {
    const std::size_t mine = HasEncoded() ? std::min(n, encodedLength_) : 0;
    const std::size_t theirs = other.HasEncoded() ? std::min(n, other.encodedLength_) : 0;
    // With blocks of 4 and 6 bytes, n = 4 compares four bytes, but n = 5 gives 4 against 5 and
    // they differ.
    if (mine != theirs) return false;
    return mine == 0 || std::memcmp(plc_.encoded, other.plc_.encoded, mine) == 0;
}

void TVQAddressInfo::Release() {
    std::free(plc_.encoded);
    plc_.encoded = nullptr;
    encodedLength_ = 0;
}

void TVQAddressInfo::CopyFrom(const TVQAddressInfo& other) {
    plc_.access = other.plc_.access;
    plc_.discrete = other.plc_.discrete;
    plc_.itemCount = other.plc_.itemCount;
    if (other.HasEncoded()) SetEncoded(other.plc_.encoded, other.encodedLength_);
}

}  // namespace vq
