// Switches the multiplexer to one of its ports: 0 the multiplexer itself, 1-5 a panel.
#pragma once

#include "TVQXCmd.h"

namespace vq {

class TVQSwitchPrtCmd : public TVQXCmd {
public:
    static constexpr std::uint8_t kOpcode = 193;
    explicit TVQSwitchPrtCmd(int port);

protected:
    bool Build() override;

private:
    int port_;
};

}  // namespace vq
