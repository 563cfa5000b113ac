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

// Codes first..last become marker; true when one of them occurs more than once.
bool ReplaceCodes(std::string& text, int first, int last, unsigned char marker) {
    bool repeated = false;
    for (int code = first; code <= last; ++code) {
        int count = 0;
        for (char& c : text) {
            if (static_cast<unsigned char>(c) == code) {
                c = static_cast<char>(marker);
                ++count;
            }
        }
        repeated = repeated || count > 1;
    }
    return repeated;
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

std::string TVQMsgResp::PlainPanelText(std::string text) {
    // A project file cannot hold a line break inside a text; another program may have
    // left one in the panel.
    std::ranges::replace(text, '\n', ' ');
    std::ranges::replace(text, '\r', ' ');
    // Bytes 0xFC-0xFF are our data item markers, never text a panel sends.
    std::ranges::replace_if(text, [](char c) { return static_cast<unsigned char>(c) >= 0xFC; }, ' ');
    return text;
}

std::string TVQMsgResp::DecodeText(const std::array<std::uint8_t, 20>& wire, bool folder, bool plcDecimalPoint) {
    std::string text = PlainPanelText(std::string(wire.begin(), wire.end()));
    // The folder's "+" is no cell: a code in its place must not count.
    if (folder) text.erase(text.begin());
    bool pointCode = ReplaceCodes(text, 128, 132, TVQMessage::kData1Marker);
    ReplaceCodes(text, 133, 137, TVQMessage::kData2Marker);
    ReplaceCodes(text, 138, 142, TVQMessage::kData3Marker);
    pointCode = ReplaceCodes(text, 144, 153, TVQMessage::kData1Marker) || pointCode;
    ReplaceCodes(text, 154, 163, TVQMessage::kData2Marker);
    ReplaceCodes(text, 164, 173, TVQMessage::kData3Marker);
    // A repeated code of data item 1 marks its decimal point, which stands after its last
    // cell; marked once every cell is known, so a foreign text with codes out of order
    // gets the place the writer sends back. Without a PLC-controlled decimal point there
    // is no marker: the writer would send it as a plain byte.
    if (plcDecimalPoint && pointCode) {
        text[text.rfind(static_cast<char>(TVQMessage::kData1Marker))] =
            static_cast<char>(TVQMessage::kDecimalPointMarker);
    }
    return WithoutTrailingSpaces(text);
}

void TVQMsgResp::DecodeSetPoint() {
    const std::uint8_t* f = Bytes();
    TVQReadWriteTag& data1 = message_.Data1();
    message_.SetNumber(byteorder::BE16(f + 7));
    message_.SetText(WithoutTrailingSpaces(PlainPanelText(std::string(f + 9, f + 25))));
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
    message_.SetText(DecodeText(wire, f[29] != 0, data1.PlcDecimalPoint()));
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
