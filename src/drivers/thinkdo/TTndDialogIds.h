// Control ids of the "Think & Do Attributes" form, the contract with every host that
// answers it (the scripted test host included).
#pragma once

namespace vq::tnd {

enum DialogControl : int {
    kRevision = 1,
    kBaudRate,
    kProtocol,
    kParity,
    kStopBits,
    kRs485,
    kControlRts,
    kRequireCts,
    kSlaveNumber,
    kRegistersPerMessage,
    kCoilsPerMessage,
    kTimeOut,
    kPollTime,
    kCommunicationsGroup,
    kOtherGroup,
    kNote,
};

}  // namespace vq::tnd
