/*
 * Fills the frame of one message record in one of three layouts. Build picks the layout: blank
 * wins over set-point, and set-point over standard. Only the standard layout can fail, because its
 * text must first pass EncodeText, which swaps marker cells for the codes of the three data items.
 * The layouts write from byte 5 and end by setting the length, which TVQXCmd::BuildFrame then uses
 * to place the checksum.
 */
#include "TVQWriteMsgCmd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TVQByteOrder.h"
#include "TVQListIndex.h"
#include "model/TVQMessage.h"

namespace vq {

namespace {

bool Is32Bit(std::int32_t valueType) { return valueType == TVQTag::kBcd32 || valueType == TVQTag::kBinary32; }

// Replaces the cells of one data item, rightmost first, by top, top - 1, ...; false when
// there are more cells than the range holds.
bool ReplaceCells(std::string& text, unsigned char marker, bool wide, int top16, int top32) {
    // The code ranges do not overlap: items 1, 2 and 3 use 128-132, 133-137 and 138-142 for narrow
    // values, and 144-153, 154-163 and 164-173 for wide ones.
    const int top = wide ? top32 : top16;
    const int capacity = wide ? 10 : 5;
    int code = top;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (static_cast<unsigned char>(text[i]) != marker) continue;
        // top - code is the number of cells replaced so far. With top 132, three cells become 130,
        // 131, 132 from left to right, and a sixth finds 132 - 127 = 5 and fails. The text is then
        // half replaced, so the caller must drop it.
        if (top - code >= capacity) return false;
        text[i] = static_cast<char>(code--);
    }
    return true;
}

// The list index of a data item the message sends, 0xFFFF for one it does not.
std::uint16_t ItemIndex(bool present, const TVQTag& tag) {
    return present ? WireListIndex(tag.ListIndex()) : 0xFFFF;
}

}  // namespace

TVQWriteMsgCmd::TVQWriteMsgCmd(const TVQMessage& message, std::int32_t firstLocal, bool setPointPanel,
                               bool blank)
    : TVQXCmd(kOpcode),
      message_(message),
      firstLocal_(firstLocal),
      setPointPanel_(setPointPanel),
      blank_(blank) {}

std::int32_t TVQWriteMsgCmd::WireNumber(std::int32_t number, std::int32_t firstLocal) {
    // With firstLocal 200, number 256 goes out as 200 and 255 as 201. Numbers below firstLocal are
    // PLC messages and stay as they are.
    if (firstLocal != kNoFirstLocal && number >= firstLocal) return firstLocal - number + 256;
    return number;
}

std::optional<std::array<std::uint8_t, TVQWriteMsgCmd::kStandardTextSize>> TVQWriteMsgCmd::EncodeText(
    const TVQMessage& message) {
    std::string text = message.Text();
    // The plus sign takes a cell of its own, so a folder text of 20 characters loses its last one
    // in the cut below.
    if (message.Folder() != 0) text.insert(text.begin(), '+');
    const TVQReadWriteTag& data1 = message.Data1();
    // The password message takes the wide codes whatever the value type of its data item says.
    const bool wide1 = Is32Bit(data1.ValueType()) || message.Number() == kPasswordMessage;
    if (!ReplaceCells(text, TVQMessage::kData1Marker, wide1, 132, 153)) return std::nullopt;
    // The point cell gets the same code as the rightmost cell of data item 1, taken from the range
    // that item uses.
    if (data1.PlcDecimalPoint()) {
        std::replace(text.begin(), text.end(), static_cast<char>(TVQMessage::kDecimalPointMarker),
                     static_cast<char>(wide1 ? 153 : 132));
    }
    if (!ReplaceCells(text, TVQMessage::kData2Marker, Is32Bit(message.Data2().ValueType()), 137, 163)) {
        return std::nullopt;
    }
    if (!ReplaceCells(text, TVQMessage::kData3Marker, Is32Bit(message.Data3().ValueType()), 142, 173)) {
        return std::nullopt;
    }
    std::array<std::uint8_t, kStandardTextSize> out;
    out.fill(' ');
    // The cut comes after the replacement, so cells beyond the 20th still count against an item's
    // capacity.
    std::memcpy(out.data(), text.data(), std::min(text.size(), out.size()));
    return out;
}

bool TVQWriteMsgCmd::Build() {
    if (blank_) {
        BuildBlank();
        return true;
    }
    if (setPointPanel_) {
        BuildSetPoint();
        return true;
    }
    return BuildStandard();
}

void TVQWriteMsgCmd::BuildBlank() {
    const std::uint8_t length = setPointPanel_ ? kSetPointLength : kStandardLength;
    std::uint8_t* f = Frame();
    byteorder::PutBE16(f + 5, static_cast<std::uint16_t>(message_.Number()));
    // Fills everything between the number and the checksum: bytes 7 to 47 for length 49, bytes 7
    // to 39 for length 41.
    std::memset(f + 7, 0xFF, length - 8u);
    SetLength(length);
}

std::uint8_t TVQWriteMsgCmd::OptionByte() const {
    const TVQReadWriteTag& data1 = message_.Data1();
    std::uint8_t option = 0;
    if (data1.PlcDecimalPoint()) option |= 0x02;
    if (data1.AccessType() == TVQReadWriteTag::kReadOnly) option |= 0x04;
    if (data1.AccessType() == TVQReadWriteTag::kWriteOnly) option |= 0x08;
    for (int n = 1; n <= 3; ++n) {
        // Items 1, 2 and 3 set 0x10, 0x20 and 0x40. A read-only item 1 with a PLC decimal point
        // and leading zeroes gives 0x02 + 0x04 + 0x10 = 0x16.
        if (message_.LeadingZeroes(n)) option |= static_cast<std::uint8_t>(0x08 << n);
    }
    return option;
}

void TVQWriteMsgCmd::BuildSetPoint() {
    const TVQReadWriteTag& data1 = message_.Data1();
    const bool listed = message_.ListsData1();
    std::uint8_t* f = Frame();
    byteorder::PutBE16(f + 5, static_cast<std::uint16_t>(message_.Number()));
    // Spaces go in first, so a text shorter than 16 bytes is padded and a longer one is cut by the
    // copy.
    std::memset(f + 7, ' ', kSetPointTextSize);
    const std::string& text = message_.Text();
    std::memcpy(f + 7, text.data(), std::min(text.size(), kSetPointTextSize));
    f[23] = 0xFF;
    f[24] = 0;
    byteorder::PutBE16(f + 25, ItemIndex(listed, data1));
    const std::uint16_t point = data1.FixedDecimalPoint();
    // No decimal point and a point at position 0 both go out as 0.
    f[27] = point == TVQReadWriteTag::kNoDecimalPoint ? 0 : static_cast<std::uint8_t>(point);
    f[28] = data1.LimitsPresent() ? 1 : 0;
    byteorder::PutBE32(f + 29, static_cast<std::uint32_t>(data1.Maximum()));
    byteorder::PutBE32(f + 33, static_cast<std::uint32_t>(data1.Minimum()));
    // The register's index is sent only when item 1 is listed and takes its decimal point from the
    // PLC; otherwise the field holds 0xFFFF.
    byteorder::PutBE16(f + 37, ItemIndex(listed && data1.PlcDecimalPoint(), data1.DecimalPointRegister()));
    f[39] = OptionByte();
    SetLength(kSetPointLength);
}

bool TVQWriteMsgCmd::BuildStandard() {
    const auto text = EncodeText(message_);
    // Failing before the frame is touched leaves the length at 0, and BuildFrame returns an empty
    // span.
    if (!text) return false;
    const TVQReadWriteTag& data1 = message_.Data1();
    const bool listed1 = message_.ListsData1();
    std::uint8_t* f = Frame();
    byteorder::PutBE16(f + 5, static_cast<std::uint16_t>(WireNumber(message_.Number(), firstLocal_)));
    std::memcpy(f + 7, text->data(), text->size());
    f[27] = static_cast<std::uint8_t>(message_.Folder());
    f[28] = static_cast<std::uint8_t>(message_.Level());
    byteorder::PutBE16(f + 29, ItemIndex(listed1, data1));
    byteorder::PutBE16(f + 31, ItemIndex(message_.HasData2(), message_.Data2()));
    byteorder::PutBE16(f + 33, ItemIndex(message_.HasData3(), message_.Data3()));
    // 0 means no password, 1 the local password, 2 protection by a password that is not local.
    f[35] = data1.PasswordProtected() ? (data1.LocalPassword() ? 1 : 2) : 0;
    f[36] = data1.LimitsPresent() ? 1 : 0;
    // Signed limits travel as their two's complement bits, so -1 goes out as FF FF FF FF.
    byteorder::PutBE32(f + 37, static_cast<std::uint32_t>(data1.Maximum()));
    byteorder::PutBE32(f + 41, static_cast<std::uint32_t>(data1.Minimum()));
    byteorder::PutBE16(f + 45, ItemIndex(listed1 && data1.PlcDecimalPoint(), data1.DecimalPointRegister()));
    f[47] = OptionByte();
    SetLength(kStandardLength);
    return true;
}

}  // namespace vq
