// A command that is its opcode alone (length byte 6, no payload).
#pragma once

#include "TVQXCmd.h"

namespace vq {

class TVQNoDataCmd : public TVQXCmd {
public:
    explicit TVQNoDataCmd(std::uint8_t opcode) : TVQXCmd(opcode) {}

protected:
    bool Build() override;
};

}  // namespace vq
