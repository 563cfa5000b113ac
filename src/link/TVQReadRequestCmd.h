// A read request: the index of a message slot or a block, and whether the read starts.
#pragma once

#include "TVQXCmd.h"

namespace vq {

class TVQReadRequestCmd : public TVQXCmd {
public:
    static constexpr int kPhaseContinue = 0;
    static constexpr int kPhaseStart = 1;

    // The index is one byte on the wire: a larger value is sent modulo 256.
    TVQReadRequestCmd(std::uint8_t opcode, int phase, int index);

protected:
    bool Build() override;

private:
    int phase_;
    int index_;
};

}  // namespace vq
