/*
 * Copies a system attributes frame into a panel object field by field. The offsets and bit masks
 * come from TVQWriteSysAttrCmd, so a layout change there changes what is read here too.
 */
#include "TVQSysAttrResp.h"

#include "TVQByteOrder.h"
#include "TVQWriteSysAttrCmd.h"
#include "model/TVQPanel.h"

namespace vq {

std::int32_t TVQSysAttrResp::FirstLocalNumber() const {
    return byteorder::BE16(Bytes() + TVQWriteSysAttrCmd::kFirstLocalNumber);
}

void TVQSysAttrResp::DecodeInto(TVQPanel& panel) const {
    using Cmd = TVQWriteSysAttrCmd;
    const std::uint8_t* f = Bytes();
    TVQLedButtonSet& set = panel.LedButtons();
    set.ButtonWord().SetListIndex(byteorder::BE16(f + Cmd::kButtonWord));
    set.LedWord().SetListIndex(byteorder::BE16(f + Cmd::kLedWord));
    panel.Annunciator().SetListIndex(byteorder::BE16(f + Cmd::kAnnunciatorWord));
    panel.PlcPasswordRegister().SetListIndex(byteorder::BE16(f + Cmd::kPlcPasswordRegister));
    for (int line = 1; line <= 4; ++line) {
        const std::uint16_t index = byteorder::BE16(f + Cmd::kLineRegisters + 2 * (line - 1));
        // The registers from this one on are not touched and keep the index the panel already had.
        if (index == 0xFFFF) break;
        panel.LineRegister(line).SetListIndex(index);
    }
    // One word holds both the LED modes and the beeper bit.
    const std::uint16_t modes = byteorder::BE16(f + Cmd::kLedModes);
    set.UnpackLedModes(modes);
    panel.SetEnableBeeper((modes & Cmd::kBeeperBit) != 0);
    panel.SetLocalPassword(byteorder::BE32(f + Cmd::kLocalPassword));
    for (int key = 1; key <= TVQLedButtonSet::kCount; ++key) {
        set.SetButtonAction(key, f[Cmd::kButtonActions + key - 1]);
    }
    panel.SetFirstLocalNumber(FirstLocalNumber());
    // Both switches share one byte, so a value of 3 turns on both.
    panel.SetPlcMessageDelay((f[Cmd::kSwitches] & 0x01) != 0);
    panel.SetDisplayCursor((f[Cmd::kSwitches] & 0x02) != 0);
}

}  // namespace vq
