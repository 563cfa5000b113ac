// Sends a panel's system attributes: the list indexes of its PLC words, the LED modes,
// the local password, the line registers, the button actions, the first local message
// number and two switches. The reply to TVQReadSysAttrCmd has the same layout.
#pragma once

#include "TVQXCmd.h"

namespace vq {

class TVQPanel;

class TVQWriteSysAttrCmd : public TVQXCmd {
public:
    static constexpr std::uint8_t kOpcode = 185;
    static constexpr std::uint8_t kLength = 37;
    // Offsets of the fields, shared with the reply.
    static constexpr std::size_t kButtonWord = 6;
    static constexpr std::size_t kLedWord = 8;
    static constexpr std::size_t kAnnunciatorWord = 10;
    static constexpr std::size_t kLedModes = 12;
    static constexpr std::size_t kPlcPasswordRegister = 14;
    static constexpr std::size_t kLocalPassword = 16;
    static constexpr std::size_t kLineRegisters = 20;
    static constexpr std::size_t kButtonActions = 28;
    static constexpr std::size_t kFirstLocalNumber = 33;
    static constexpr std::size_t kSwitches = 35;
    static constexpr std::uint16_t kBeeperBit = 0x8000;

    // The panel must outlive the command.
    explicit TVQWriteSysAttrCmd(const TVQPanel& panel);

protected:
    bool Build() override;

private:
    const TVQPanel& panel_;
};

}  // namespace vq
