#include "TVQMsgResp.h"

#include <algorithm>
#include <cstring>

#include "TVQByteOrder.h"
#include "model/TVQPanel.h"

namespace vq {

namespace {

std::string WithoutTrailingSpaces(std::string text) {
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

// Codes first..last become marker; with the decimal-point rule, a code that occurs more
// than once turns the last marker 0xFF of the text into 0xFC.
void ReplaceCodes(std::string& text, int first, int last, unsigned char marker, bool decimalPointRule) {
    for (int code = first; code <= last; ++code) {
        int count = 0;
        for (char& c : text) {
            if (static_cast<unsigned char>(c) == code) {
                c = static_cast<char>(marker);
                ++count;
            }
        }
        // Data item 1 has one decimal point: a second repeated code (only a foreign
        // text holds one) leaves the markers as they are.
        const bool hasPoint = text.find(static_cast<char>(TVQMessage::kDecimalPointMarker)) != std::string::npos;
        if (decimalPointRule && count > 1 && !hasPoint) {
            const std::size_t at = text.rfind(static_cast<char>(TVQMessage::kData1Marker));
            text[at] = static_cast<char>(TVQMessage::kDecimalPointMarker);
        }
    }
}

}  // namespace

TVQMsgResp::TVQMsgResp(std::span<const std::uint8_t> frame, const TVQPanel* panel) : message_(panel) {
    Decode(frame);
    if (IsEmptySlot()) return;
    if (panel != nullptr && panel->IsSetPointPanel()) {
        DecodeSetPoint();
    } else {
        DecodeStandard();
    }
}

bool TVQMsgResp::IsComplete(std::span<const std::uint8_t> frame, bool setPointPanel) {
    if (!Reaches(frame, 9)) return false;
    if (frame[9] == kEmptySlot) return true;
    return Reaches(frame, setPointPanel ? 41 : 49);
}

std::string TVQMsgResp::DecodeText(const std::array<std::uint8_t, 20>& wire, bool folder) {
    std::string text(wire.begin(), wire.end());
    // A project file cannot hold a line break inside a text; another program may have
    // left one in the panel.
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    // Bytes 0xFC-0xFF are our data item markers, never text a panel sends: only the codes
    // below may become markers.
    std::ranges::replace_if(text, [](char c) { return static_cast<unsigned char>(c) >= 0xFC; }, ' ');
    ReplaceCodes(text, 128, 132, TVQMessage::kData1Marker, true);
    ReplaceCodes(text, 133, 137, TVQMessage::kData2Marker, false);
    ReplaceCodes(text, 138, 142, TVQMessage::kData3Marker, false);
    ReplaceCodes(text, 144, 153, TVQMessage::kData1Marker, true);
    ReplaceCodes(text, 154, 163, TVQMessage::kData2Marker, false);
    ReplaceCodes(text, 164, 173, TVQMessage::kData3Marker, false);
    if (folder && !text.empty()) text.erase(text.begin());
    return WithoutTrailingSpaces(text);
}

void TVQMsgResp::DecodeSetPoint() {
    const std::uint8_t* f = Bytes();
    TVQReadWriteTag& data1 = message_.Data1();
    message_.SetNumber(byteorder::BE16(f + 7));
    message_.SetText(WithoutTrailingSpaces(std::string(f + 9, f + 25)));
    message_.SetFolder(0);
    message_.SetLevel(0);
    message_.SetPlcMessage(1);
    message_.SetSetPointEnabled(true);
    data1.SetListIndex(byteorder::BE16(f + 27));
    data1.SetFixedDecimalPoint(f[29] == 0 ? TVQReadWriteTag::kNoDecimalPoint : f[29]);
    data1.SetLimitsPresent(f[30] == 1);
    data1.SetMaximum(static_cast<std::int32_t>(byteorder::BE32(f + 31)));
    data1.SetMinimum(static_cast<std::int32_t>(byteorder::BE32(f + 35)));
    data1.DecimalPointRegister().SetListIndex(byteorder::BE16(f + 39));
    const std::uint8_t option = f[41];
    data1.SetPlcDecimalPoint((option & 0x02) != 0);
    switch (option & 0x0C) {
        case 0x00:
            data1.SetAccessType(TVQReadWriteTag::kReadWrite);
            break;
        case 0x04:
            data1.SetAccessType(TVQReadWriteTag::kReadOnly);
            break;
        case 0x08:
            data1.SetAccessType(TVQReadWriteTag::kWriteOnly);
            break;
        default:  // both bits: no access type of ours, keep what is there
            break;
    }
}

void TVQMsgResp::DecodeStandard() {
    const std::uint8_t* f = Bytes();
    TVQReadWriteTag& data1 = message_.Data1();
    const std::uint8_t option = f[49];
    data1.SetPlcDecimalPoint((option & 0x02) != 0);
    // Both access bits set names no access type; keeping the default keeps the project
    // loadable.
    const int access = (option >> 2) & 0x03;
    if (access <= TVQReadWriteTag::kWriteOnly) data1.SetAccessType(access);
    for (int n = 1; n <= 3; ++n) message_.SetLeadingZeroes(n, (option & (0x08 << n)) != 0);
    if (data1.PlcDecimalPoint()) data1.DecimalPointRegister().SetListIndex(byteorder::BE16(f + 47));

    message_.SetNumber(byteorder::BE16(f + 7));
    std::array<std::uint8_t, 20> wire;
    std::memcpy(wire.data(), f + 9, wire.size());
    message_.SetText(DecodeText(wire, f[29] != 0));
    message_.SetFolder(f[29]);
    message_.SetLevel(f[30]);
    data1.SetListIndex(byteorder::BE16(f + 31));
    message_.Data2().SetListIndex(byteorder::BE16(f + 33));
    message_.Data3().SetListIndex(byteorder::BE16(f + 35));
    const std::uint8_t password = f[37];
    data1.SetPasswordProtected(password != 0);
    if (password != 0) data1.SetLocalPassword(password == 1);
    data1.SetFixedDecimalPoint(TVQReadWriteTag::kNoDecimalPoint);
    data1.SetLimitsPresent(f[38] == 1);
    data1.SetMaximum(static_cast<std::int32_t>(byteorder::BE32(f + 39)));
    data1.SetMinimum(static_cast<std::int32_t>(byteorder::BE32(f + 43)));
}

}  // namespace vq
