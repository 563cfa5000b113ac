/*
 * Undoes the wire form of the attribute data: it drops the check without verifying it and lowers
 * the length by 2.
 */
#include "TVQPlcAttrResp.h"

#include <algorithm>

#include "TVQByteOrder.h"

namespace vq {

namespace {

std::size_t DataStart(bool multiPanel) { return multiPanel ? 9 : 7; }

}  // namespace

TVQPlcAttrResp::TVQPlcAttrResp(std::span<const std::uint8_t> frame, bool multiPanel) {
    Decode(frame);
    // The length field counts itself, the data and the 2-byte check.
    const std::size_t sent = byteorder::LE16(Bytes() + 5);
    // Too short for a length and a check, so AttributeData stays empty.
    if (sent < 4) return;
    const std::size_t start = DataStart(multiPanel);
    // A length of 7 means 3 data bytes and a stored length of 5; the limit keeps the copy within
    // kMaxFrame.
    const std::size_t count = std::min(sent - 4, kMaxFrame - start);
    data_.resize(2);
    byteorder::PutLE16(data_.data(), static_cast<std::uint16_t>(sent - 2));
    data_.insert(data_.end(), Bytes() + start, Bytes() + start + count);
}

bool TVQPlcAttrResp::IsComplete(std::span<const std::uint8_t> frame, bool multiPanel) {
    if (!Reaches(frame, 6)) return false;
    const std::size_t sent = byteorder::LE16(frame.data() + 5);
    if (sent < 4) return false;
    // With length 7 on a single panel, the last data byte is 7 + 7 - 4 - 1 = 10 - 1 = 9.
    return sent == 4 || Reaches(frame, DataStart(multiPanel) + sent - 4 - 1);
}

}  // namespace vq
