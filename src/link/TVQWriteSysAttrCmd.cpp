/*
 * Lays out a panel's system attributes at the fixed offsets that the matching reply shares, so
 * moving a field here also changes how replies are read. PLC words and registers go out as list
 * indexes, not as addresses, and multi-byte values are big-endian.
 */
#include "TVQWriteSysAttrCmd.h"

#include "TVQByteOrder.h"
#include "TVQListIndex.h"
#include "model/TVQPanel.h"

namespace vq {

TVQWriteSysAttrCmd::TVQWriteSysAttrCmd(const TVQPanel& panel) : TVQXCmd(kOpcode), panel_(panel) {}

bool TVQWriteSysAttrCmd::Build() {
    std::uint8_t* f = Frame();
    const TVQLedButtonSet& set = panel_.LedButtons();
    f[5] = 0;
    byteorder::PutBE16(f + kButtonWord, WireListIndex(set.ButtonWord().ListIndex()));
    byteorder::PutBE16(f + kLedWord, WireListIndex(set.LedWord().ListIndex()));
    byteorder::PutBE16(f + kAnnunciatorWord, WireListIndex(panel_.Annunciator().ListIndex()));
    std::uint16_t modes = set.PackLedModes();
    // The beeper switch shares the word of the LED modes and takes its top bit.
    if (panel_.EnableBeeper()) modes |= kBeeperBit;
    byteorder::PutBE16(f + kLedModes, modes);
    byteorder::PutBE16(f + kPlcPasswordRegister, WireListIndex(panel_.PlcPasswordRegister().ListIndex()));
    byteorder::PutBE32(f + kLocalPassword, panel_.LocalPassword());
    for (int line = 1; line <= 4; ++line) {
        byteorder::PutBE16(f + kLineRegisters + 2 * (line - 1),
                           WireListIndex(panel_.LineRegister(line).ListIndex()));
    }
    for (int key = 1; key <= TVQLedButtonSet::kCount; ++key) {
        f[kButtonActions + key - 1] = static_cast<std::uint8_t>(set.ButtonAction(key));
    }
    byteorder::PutBE16(f + kFirstLocalNumber, static_cast<std::uint16_t>(panel_.FirstLocalNumber()));
    // Bit 0 is the message delay and bit 1 the cursor; this is the last payload byte before the
    // checksum at 36 and 37.
    f[kSwitches] = static_cast<std::uint8_t>((panel_.PlcMessageDelay() ? 0x01 : 0) |
                                             (panel_.DisplayCursor() ? 0x02 : 0));
    SetLength(kLength);
    return true;
}

}  // namespace vq
